#include "platform/textcodec.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

class TestTextCodec : public QObject
{
    Q_OBJECT

private slots:
    void everyByteSurvives();
    void characters_data();
    void characters();
    void unencodableCharacters();
};

void TestTextCodec::everyByteSurvives()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    const QString text = decodeWindows1252(bytes);
    QCOMPARE(text.size(), 256);
    QCOMPARE(encodeWindows1252(text), bytes);
    QCOMPARE(firstNonWindows1252(text), qsizetype(-1));
}

void TestTextCodec::characters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");

    QTest::newRow("ASCII") << 0x41 << 0x41;
    QTest::newRow("euro sign") << 0x80 << 0x20AC;
    QTest::newRow("left double quote") << 0x93 << 0x201C;
    QTest::newRow("y with diaeresis at 0x9F") << 0x9F << 0x0178;
    QTest::newRow("undefined 0x81") << 0x81 << 0x0081;
    QTest::newRow("undefined 0x8D") << 0x8D << 0x008D;
    QTest::newRow("undefined 0x8F") << 0x8F << 0x008F;
    QTest::newRow("undefined 0x90") << 0x90 << 0x0090;
    QTest::newRow("undefined 0x9D") << 0x9D << 0x009D;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("e acute") << 0xE9 << 0x00E9;
    QTest::newRow("y diaeresis at 0xFF") << 0xFF << 0x00FF;
}

void TestTextCodec::characters()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    const QByteArray bytes(1, char(byte));
    QCOMPARE(int(decodeWindows1252(bytes).at(0).unicode()), unicode);
    QCOMPARE(encodeWindows1252(QString(QChar(unicode))), bytes);
    QVERIFY(isWindows1252(QChar(unicode)));
}

void TestTextCodec::unencodableCharacters()
{
    // U+0080 has no byte: 0x80 is the euro sign.
    const QString text = u"ab\u0080c\u4e2d"_s;
    QVERIFY(!isWindows1252(QChar(0x0080)));
    QVERIFY(!isWindows1252(QChar(0x4E2D)));
    QCOMPARE(firstNonWindows1252(text), qsizetype(2));
    QCOMPARE(encodeWindows1252(text), QByteArray("ab?c?"));

    // What a field keeps of such a text, and what it names as refused.
    QString refused = u"x"_s;
    QCOMPARE(keepEncodable(u"\u20ac5 \u4e2d\u6587 caf\u00e9 \U0001F600"_s, refused), u"\u20ac5  caf\u00e9 "_s);
    QCOMPARE(refused, u"x\u4e2d\u6587\U0001F600"_s);  // added to what was refused before; a pair stays whole
}

QTEST_APPLESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
