#include "model/pagerecord.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

class TestPageRecord : public QObject
{
    Q_OBJECT

private slots:
    void allValuesOfATag_data();
    void allValuesOfATag();
    void getTag_data();
    void getTag();
    void setTag_data();
    void setTag();
    void fieldsBeyond32767Characters();
};

void TestPageRecord::getTag_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    const QString home = u"<title>Home</title><text>Welcome</text>"_s;
    QTest::newRow("first occurrence") << home << u"<title>"_s << 1 << u"Home"_s;
    QTest::newRow("occurrence 0 is the first") << home << u"<title>"_s << 0 << u"Home"_s;
    QTest::newRow("negative occurrence is the first") << home << u"<title>"_s << -3 << u"Home"_s;
    QTest::newRow("beyond the last occurrence") << home << u"<title>"_s << 2 << QString();
    QTest::newRow("missing field") << home << u"<note>"_s << 1 << QString();
    QTest::newRow("tags match case exactly") << home << u"<TITLE>"_s << 1 << QString();

    const QString music = u"<title>T</title><music>Play me</music><music>M7</music>"_s;
    QTest::newRow("music link text") << music << u"<music>"_s << 1 << u"Play me"_s;
    QTest::newRow("music reference") << music << u"<music>"_s << 2 << u"M7"_s;

    const QString links = u"<link><linktext>a</linktext><linkto>001</linkto><linktext>b</linktext>"
                          "<linkto>002</linkto><linktext></linktext><linkto>M3</linkto></link>"_s;
    QTest::newRow("third link target") << links << u"<linkto>"_s << 3 << u"M3"_s;
    QTest::newRow("no fourth link target") << links << u"<linkto>"_s << 4 << QString();
    QTest::newRow("empty link text") << links << u"<linktext>"_s << 3 << QString();
    QTest::newRow("link block does not match link entries")
        << links << u"<link>"_s << 1 << links.mid(6, links.size() - 13);

    QTest::newRow("empty value") << u"<title></title>"_s << u"<title>"_s << 1 << QString();
    QTest::newRow("no closing tag") << u"<title>Home"_s << u"<title>"_s << 1 << QString();
    QTest::newRow("closing tag before opening tag") << u"</title>x<title>Home"_s << u"<title>"_s << 1
                                                     << QString();
    QTest::newRow("value cut at its own closing tag")
        << u"<title>a</title>b</title>"_s << u"<title>"_s << 1 << u"a"_s;
    QTest::newRow("field found inside another field")
        << u"<text>see <title>Inner</title> here</text>"_s << u"<title>"_s << 1 << u"Inner"_s;
    QTest::newRow("commas, quotes and brackets stay")
        << u"<text>a, \"b\" <c> d</text>"_s << u"<text>"_s << 1 << u"a, \"b\" <c> d"_s;
    QTest::newRow("multi-line value") << u"<text>a\r\nb</text>"_s << u"<text>"_s << 1 << u"a\r\nb"_s;
    QTest::newRow("empty tag") << home << QString() << 1 << QString();
}

void TestPageRecord::getTag()
{
    QFETCH(QString, source);
    QFETCH(QString, tag);
    QFETCH(int, n);
    QFETCH(QString, expected);
    const QString before = source;
    QCOMPARE(GetTag(source, tag, n), expected);
    QCOMPARE(source, before);
}

void TestPageRecord::setTag_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("missing field leaves the record")
        << u"<title>T</title>"_s << u"new"_s << u"<note>"_s << 1 << u"<title>T</title>"_s;
    QTest::newRow("replaces the value only")
        << u"<title>T</title><note>old</note><text>x</text>"_s << u"new"_s << u"<note>"_s << 1
        << u"<title>T</title><note>new</note><text>x</text>"_s;
    QTest::newRow("empty value")
        << u"<note>old</note>"_s << QString() << u"<note>"_s << 1 << u"<note></note>"_s;
    QTest::newRow("fills an empty field")
        << u"<note></note>"_s << u"v"_s << u"<note>"_s << 1 << u"<note>v</note>"_s;
    QTest::newRow("second link target only")
        << u"<linkto>001</linkto><linkto>002</linkto><linkto>003</linkto>"_s << u"009"_s << u"<linkto>"_s
        << 2 << u"<linkto>001</linkto><linkto>009</linkto><linkto>003</linkto>"_s;
    QTest::newRow("occurrence 0 is the first")
        << u"<linkto>001</linkto><linkto>002</linkto>"_s << u"5"_s << u"<linkto>"_s << 0
        << u"<linkto>5</linkto><linkto>002</linkto>"_s;
    QTest::newRow("beyond the last occurrence")
        << u"<linkto>001</linkto>"_s << u"5"_s << u"<linkto>"_s << 2 << u"<linkto>001</linkto>"_s;
    QTest::newRow("unclosed field left alone")
        << u"<title>Home"_s << u"x"_s << u"<title>"_s << 1 << u"<title>Home"_s;
    QTest::newRow("value holding tags is stored raw")
        << u"<text>a</text>"_s << u"<b>,\"q\""_s << u"<text>"_s << 1 << u"<text><b>,\"q\"</text>"_s;
}

void TestPageRecord::setTag()
{
    QFETCH(QString, record);
    QFETCH(QString, value);
    QFETCH(QString, tag);
    QFETCH(int, n);
    QFETCH(QString, expected);
    SetTag(record, value, tag, n);
    QCOMPARE(record, expected);
}

void TestPageRecord::fieldsBeyond32767Characters()
{
    // A record far longer than a 16-bit position can address: its late fields read and change normally.
    const QString longText(100000, u'x');
    QString record = u"<text>"_s + longText + u"</text><note>late</note><linkto>004</linkto>"_s;
    QCOMPARE(GetTag(record, u"<text>", 1), longText);
    QCOMPARE(GetTag(record, u"<note>", 1), u"late"_s);
    SetTag(record, u"changed", u"<note>", 1);
    QCOMPARE(GetTag(record, u"<note>", 1), u"changed"_s);
    QVERIFY(record.endsWith(u"<note>changed</note><linkto>004</linkto>"_s));
    QCOMPARE(GetTag(record, u"<text>", 1), longText);
}

void TestPageRecord::allValuesOfATag_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("none") << u"<text>x</text>"_s << QStringList{};
    QTest::newRow("three") << u"<linkto>001</linkto><linkto></linkto><linkto>M3</linkto>"_s
                           << QStringList{u"001"_s, QString(), u"M3"_s};
    QTest::newRow("last one unclosed") << u"<linkto>a</linkto><linkto>b"_s << QStringList{u"a"_s, QString()};
    QTest::newRow("two openings share one close")
        << u"<linkto>a<linkto>b</linkto>"_s << QStringList{u"a<linkto>b"_s, u"b"_s};
}

void TestPageRecord::allValuesOfATag()
{
    QFETCH(QString, record);
    QFETCH(QStringList, values);
    QStringList read;
    for (const QStringView value : tagValues(record, u"<linkto>"))
        read << value.toString();
    QCOMPARE(read, values);
}

QTEST_APPLESS_MAIN(TestPageRecord)
#include "tst_pagerecord.moc"
