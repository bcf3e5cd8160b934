#include "model/names.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestNames : public QObject
{
    Q_OBJECT

private slots:
    void cleanName_data();
    void cleanName();
};

void TestNames::cleanName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("My.Book?* with blanks") << u"  My.Book?*  "_s << u"MyBook"_s;
    QTest::newRow("every removed character") << u"a&b\\c/d.e?f*g"_s << u"abcdefg"_s;
    QTest::newRow("inner spaces stay") << u" Long walk "_s << u"Long walk"_s;
    QTest::newRow("trimmed before removing") << u" A . "_s << u"A "_s;
    QTest::newRow("nothing left") << u" .?* "_s << QString();
}

void TestNames::cleanName()
{
    QFETCH(QString, name);
    QFETCH(QString, cleaned);
    QCOMPARE(velmora::cleanName(name), cleaned);
}

QTEST_APPLESS_MAIN(TestNames)
#include "tst_names.moc"
