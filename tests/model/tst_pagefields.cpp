#include "model/pagefields.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

class TestPageFields : public QObject
{
    Q_OBJECT

private slots:
    void storedTarget_data();
    void storedTarget();
    void buildRecord_data();
    void buildRecord();
    void splitRecord();
    void moreThan49LinksSurviveARoundTrip();
    void editorText();
};

void TestPageFields::storedTarget_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");  // what renumbering reads

    QTest::newRow("text after the number") << u"12 North"_s << u"012"_s << 12;
    QTest::newRow("5") << u"5"_s << u"005"_s << 5;
    QTest::newRow("M7") << u"M7"_s << u"M7"_s << 0;
    QTest::newRow("m7 keeps its case") << u"m7"_s << u"m7"_s << 0;
    QTest::newRow("abc") << u"abc"_s << u"000"_s << 0;
    QTest::newRow("2.5 rounds to even") << u"2.5"_s << u"002"_s << 2;
    QTest::newRow("3.5 rounds to even") << u"3.5"_s << u"004"_s << 4;
    QTest::newRow("1000") << u"1000"_s << u"1000"_s << 1000;
    QTest::newRow("0042") << u"0042"_s << u"042"_s << 42;
    QTest::newRow("spaces around") << u"  12  "_s << u"012"_s << 12;
    QTest::newRow("music reference trimmed") << u" M3 "_s << u"M3"_s << 0;
    QTest::newRow("beyond 16 bits") << u"40000"_s << u"000"_s << 0;
    QTest::newRow("9e99") << u"9e99"_s << u"000"_s << 0;
    QTest::newRow("negative names no page") << u"-4"_s << u"000"_s << -4;
    QTest::newRow("rounds to zero") << u"-0.4"_s << u"000"_s << 0;
}

void TestPageFields::storedTarget()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, value);
    QCOMPARE(storedLinkTarget(typed), stored);
    QCOMPARE(linkTargetValue(typed), value);
}

void TestPageFields::buildRecord_data()
{
    QTest::addColumn<PageFields>("fields");
    QTest::addColumn<QString>("record");

    QTest::newRow("all empty is no page") << PageFields{} << QString();
    QTest::newRow("only spaces is no page")
        << PageFields{u"  "_s, u" "_s, u"   "_s, u" "_s, u"M1"_s, {{u"x"_s, u"  "_s}}} << QString();
    QTest::newRow("title trimmed of spaces only")
        << PageFields{u"  Hello  "_s, {}, {}, {}, {}, {}} << u"<title>Hello</title>"_s;
    QTest::newRow("text keeps its leading line break")
        << PageFields{{}, {}, u"\r\n\tbody "_s, {}, {}, {}} << u"<text>\r\n\tbody</text>"_s;
    QTest::newRow("record order")
        << PageFields{u"T"_s, u"N"_s, u"X"_s, u"Listen"_s, u"m3 "_s, {{u"a"_s, u"2"_s}}}
        << u"<title>T</title><note>N</note><text>X</text><link><linktext>a</linktext><linkto>002</linkto>"
           "</link><music>Listen</music><music>M3</music>"_s;
    QTest::newRow("rows 1 and 3 in use")
        << PageFields{{}, {}, {}, {}, {}, {{u"one"_s, u"1"_s}, {u"two"_s, u""_s}, {u"three"_s, u"3"_s}}}
        << u"<link><linktext>one</linktext><linkto>001</linkto><linktext>three</linktext><linkto>003</linkto>"
           "</link>"_s;
    QTest::newRow("target without link text")
        << PageFields{{}, {}, {}, {}, {}, {{{}, u"M7"_s}}}
        << u"<link><linktext></linktext><linkto>M7</linkto></link>"_s;
    QTest::newRow("link text trimmed") << PageFields{{}, {}, {}, {}, {}, {{u" go "_s, u" 9"_s}}}
                                       << u"<link><linktext>go</linktext><linkto>009</linkto></link>"_s;
    QTest::newRow("music reference without music text stores nothing")
        << PageFields{u"T"_s, {}, {}, {}, u"M3"_s, {}} << u"<title>T</title>"_s;
    QTest::newRow("empty music reference with music text")
        << PageFields{{}, {}, {}, u"Listen"_s, {}, {}} << u"<music>Listen</music><music></music>"_s;
}

void TestPageFields::buildRecord()
{
    QFETCH(PageFields, fields);
    QFETCH(QString, record);
    QCOMPARE(buildPageRecord(fields), record);
}

void TestPageFields::splitRecord()
{
    const QString record = u"<music>Play</music><title>Home</title><music>M7</music><note>n</note>"
                           "<text>a\r\nb</text><link><linktext>x</linktext><linkto>002</linkto>"
                           "<linktext></linktext><linkto>M1</linkto></link>"_s;
    const PageFields fields = splitPageRecord(record);
    QCOMPARE(fields.title, u"Home"_s);
    QCOMPARE(fields.note, u"n"_s);
    QCOMPARE(fields.text, u"a\r\nb"_s);
    QCOMPARE(fields.musicText, u"Play"_s);
    QCOMPARE(fields.musicReference, u"M7"_s);
    QCOMPARE(fields.links, (QList<LinkEntry>{{u"x"_s, u"002"_s}, {QString(), u"M1"_s}}));

    QCOMPARE(splitPageRecord(u"<title>a</title>b</title>"_s).title, u"a"_s);
    QCOMPARE(splitPageRecord(QString()), PageFields{});
}

void TestPageFields::moreThan49LinksSurviveARoundTrip()
{
    QString entries;
    for (int i = 1; i <= 60; ++i)
        entries += u"<linktext>L%1</linktext><linkto>%2</linkto>"_s.arg(i).arg(i, 3, 10, QChar(u'0'));
    const QString record = u"<link>"_s + entries + u"</link>"_s;
    const PageFields fields = splitPageRecord(record);
    QCOMPARE(fields.links.size(), 60);
    QCOMPARE(fields.links[59], (LinkEntry{u"L60"_s, u"060"_s}));
    QCOMPARE(buildPageRecord(fields), record);
}

void TestPageFields::editorText()
{
    QCOMPARE(editorTextFromRecord(u"a\r\nb\rc"_s), u"a\nb\nc"_s);
    QCOMPARE(recordTextFromEditor(u"a\nb\u2029c\u2028d\u00a0"_s), u"a\r\nb\r\nc\r\nd\u00a0"_s);
}

QTEST_APPLESS_MAIN(TestPageFields)
#include "tst_pagefields.moc"
