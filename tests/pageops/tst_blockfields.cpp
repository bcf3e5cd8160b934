#include "pageops/blockfields.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

// What a dialog's confirm button makes of its fields: "refused", or the page numbers it goes on with.
class TestBlockFields : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
};

void TestBlockFields::accepted_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<int>>("values");  // empty: refused

    const QList<int> refused;
    QTest::newRow("copy: initial texts") << u"copy"_s << QStringList{u"001"_s, u"002"_s, u"010"_s}
                                         << QList<int>{1, 2, 10};
    QTest::newRow("copy: start after end is exchanged") << u"copy"_s << QStringList{u"5"_s, u"2"_s, u"1"_s}
                                                        << QList<int>{2, 5, 1};
    QTest::newRow("copy: destination inside the range") << u"copy"_s << QStringList{u"5"_s, u"2"_s, u"3"_s}
                                                        << refused;
    QTest::newRow("copy: destination at the range's end") << u"copy"_s << QStringList{u"2"_s, u"5"_s, u"5"_s}
                                                          << refused;
    QTest::newRow("copy: destination 999") << u"copy"_s << QStringList{u"1"_s, u"5"_s, u"999"_s}
                                           << QList<int>{1, 5, 999};
    QTest::newRow("copy: destination 1000") << u"copy"_s << QStringList{u"1"_s, u"5"_s, u"1000"_s} << refused;
    QTest::newRow("copy: fractions are rounded") << u"copy"_s << QStringList{u"1.6"_s, u"2.5"_s, u"9.5"_s}
                                                 << QList<int>{2, 2, 10};

    QTest::newRow("clear: 12abc counts as 12") << u"clear"_s << QStringList{u"12abc"_s, u"3"_s}
                                               << QList<int>{3, 12};
    QTest::newRow("clear: abc counts as 0") << u"clear"_s << QStringList{u"abc"_s, u"3"_s} << refused;
    QTest::newRow("clear: empty field") << u"clear"_s << QStringList{QString(), u"3"_s} << refused;
    QTest::newRow("clear: 999 to 999") << u"clear"_s << QStringList{u"999"_s, u"999"_s} << QList<int>{999, 999};
    QTest::newRow("clear: negative") << u"clear"_s << QStringList{u"-1"_s, u"3"_s} << refused;
    QTest::newRow("clear: half rounds to the even zero") << u"clear"_s << QStringList{u"0.5"_s, u"3"_s}
                                                         << refused;

    QTest::newRow("delete: start 999") << u"delete"_s << QStringList{u"999"_s, u"999"_s} << refused;
    QTest::newRow("delete: start 999 before a lower end") << u"delete"_s << QStringList{u"999"_s, u"5"_s}
                                                          << refused;
    QTest::newRow("delete: 998 to 999") << u"delete"_s << QStringList{u"998"_s, u"999"_s}
                                        << QList<int>{998, 999};
    QTest::newRow("delete: end 1000") << u"delete"_s << QStringList{u"3"_s, u"1000"_s} << refused;
    QTest::newRow("delete: exchanged") << u"delete"_s << QStringList{u"7"_s, u"3"_s} << QList<int>{3, 7};
    QTest::newRow("delete: start rounds past 998") << u"delete"_s << QStringList{u"998.6"_s, u"5"_s} << refused;

    QTest::newRow("insert: initial texts") << u"insert"_s << QStringList{u"001"_s, u"002"_s} << QList<int>{1, 2};
    QTest::newRow("insert: 51 pages") << u"insert"_s << QStringList{u"10"_s, u"51"_s} << refused;
    QTest::newRow("insert: 0 pages") << u"insert"_s << QStringList{u"10"_s, u"0"_s} << refused;
    QTest::newRow("insert: 50 pages") << u"insert"_s << QStringList{u"10"_s, u"50"_s} << QList<int>{10, 50};
    QTest::newRow("insert: at 999") << u"insert"_s << QStringList{u"999"_s, u"1"_s} << refused;
    QTest::newRow("insert: number 50.5 rounds to 50") << u"insert"_s << QStringList{u"1"_s, u"50.5"_s}
                                                      << QList<int>{1, 50};
    QTest::newRow("insert: at 1.4 is page 1") << u"insert"_s << QStringList{u"1.4"_s, u"3"_s}
                                              << QList<int>{1, 3};
}

void TestBlockFields::accepted()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, values);

    QList<int> got;
    if (dialog == u"copy") {
        if (const auto v = acceptBlockCopy(fields[0], fields[1], fields[2]))
            got = {v->range.start, v->range.end, v->to};
    } else if (dialog == u"clear" || dialog == u"delete") {
        const auto v = dialog == u"clear" ? acceptBlockClear(fields[0], fields[1])
                                          : acceptBlockDelete(fields[0], fields[1]);
        if (v)
            got = {v->start, v->end};
    } else if (const auto v = acceptBlockInsert(fields[0], fields[1])) {
        got = {v->at, v->count};
    }
    QCOMPARE(got, values);
}

QTEST_APPLESS_MAIN(TestBlockFields)

#include "tst_blockfields.moc"
