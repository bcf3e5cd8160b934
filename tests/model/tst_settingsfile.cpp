#include "model/programstate.h"
#include "model/settingsfile.h"
#include "platform/textfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

namespace {

const QByteArray DefaultFile = "&H000000&\r\n&H000000&\r\n&H800000&\r\n&H000080&\r\n"
                               "\r\n\r\n\r\n\r\n\r\n"
                               "1\r\n"
                               "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

QByteArray twentyLines(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (int i = 0; i < 20; ++i)
        bytes += (i < lines.size() ? lines[i] : QByteArray()) + "\r\n";
    return bytes;
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void firstStartWritesDefaults();
    void skinsLine_data();
    void skinsLine();
    void rewriteKeepsOtherLines_data();
    void rewriteKeepsOtherLines();
    void failureKeepsDefaults_data();
    void failureKeepsDefaults();
};

void TestSettingsFile::firstStartWritesDefaults()
{
    QTemporaryDir folder;
    ProgramState state(folder.path());
    state.SkinsEnabled = false;
    QVERIFY(LoadIni(state).ok());
    QCOMPARE(readFileBytes(folder.filePath(u"velmora.ini"_s)).value(), DefaultFile);
    QVERIFY(state.SkinsEnabled);
    QCOMPARE(state.Settings, defaultSettings());
    QCOMPARE(state.Settings.size(), 21);
}

void TestSettingsFile::skinsLine_data()
{
    QTest::addColumn<QByteArray>("line10");
    QTest::addColumn<bool>("skins");

    QTest::newRow("0 is off") << QByteArray("0") << false;
    QTest::newRow("1 is on") << QByteArray("1") << true;
    QTest::newRow("2 is on") << QByteArray("2") << true;
    QTest::newRow("text is off") << QByteArray("yes") << false;
    QTest::newRow("empty is off") << QByteArray() << false;
    QTest::newRow("leading spaces skipped") << QByteArray("   1") << true;
    QTest::newRow("number then text") << QByteArray("1 (skins)") << true;
    QTest::newRow("zero point zero is off") << QByteArray("0.0") << false;
}

void TestSettingsFile::skinsLine()
{
    QFETCH(QByteArray, line10);
    QFETCH(bool, skins);
    QTemporaryDir folder;
    QList<QByteArray> lines(20);
    lines[9] = line10;
    QVERIFY(writeFileBytes(folder.filePath(u"velmora.ini"_s), twentyLines(lines)).ok());
    ProgramState state(folder.path());
    QVERIFY(LoadIni(state).ok());
    QCOMPARE(state.SkinsEnabled, skins);
}

void TestSettingsFile::rewriteKeepsOtherLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("rewritten");  // after turning skins off

    QTest::newRow("commas, quotes and trailing spaces kept")
        << twentyLines({"&HFF&, \"blue\"", "a,b,c", "\"quoted\"", "x  ", "", "", "", "", "", "1", "note, kept"})
        << twentyLines({"&HFF&, \"blue\"", "a,b,c", "\"quoted\"", "x  ", "", "", "", "", "", "0", "note, kept"});
    QTest::newRow("leading spaces dropped")
        << twentyLines({"  one", "two"}) << twentyLines({"one", "two", "", "", "", "", "", "", "", "0"});
    QTest::newRow("short file written back with 20 lines")
        << QByteArray("a\r\nb\r\n") << twentyLines({"a", "b", "", "", "", "", "", "", "", "0"});
    QTest::newRow("lines after the 20th dropped")
        << twentyLines({"a"}) + "extra\r\n" << twentyLines({"a", "", "", "", "", "", "", "", "", "0"});
    QTest::newRow("hand-edited LF and CR line ends")
        << QByteArray("a\nb\rc\n\n\n\n\n\n\n1\nk\n") << twentyLines({"a", "b", "c", "", "", "", "", "", "", "0", "k"});
    QTest::newRow("bytes of every code page value survive")
        << twentyLines({"\x80\x81\xff", "caf\xe9"}) << twentyLines({"\x80\x81\xff", "caf\xe9", "", "", "", "", "", "", "", "0"});
}

void TestSettingsFile::rewriteKeepsOtherLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, rewritten);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"velmora.ini"_s);
    QVERIFY(writeFileBytes(path, file).ok());
    ProgramState state(folder.path());
    QVERIFY(LoadIni(state).ok());
    state.SkinsEnabled = false;
    QVERIFY(SaveIni(state).ok());
    QCOMPARE(readFileBytes(path).value(), rewritten);

    // Turning skins on again changes line 10 only.
    state.SkinsEnabled = true;
    QVERIFY(SaveIni(state).ok());
    QByteArray on = rewritten;
    const qsizetype line10 = [&] {
        qsizetype at = 0;
        for (int i = 0; i < 9; ++i)
            at = on.indexOf("\r\n", at) + 2;
        return at;
    }();
    on.replace(line10, 1, "1");
    QCOMPARE(readFileBytes(path).value(), on);
}

void TestSettingsFile::failureKeepsDefaults_data()
{
    QTest::addColumn<bool>("folderMissing");  // else velmora.ini is a folder, which cannot be read

    QTest::newRow("file cannot be created") << true;
    QTest::newRow("file cannot be read") << false;
}

void TestSettingsFile::failureKeepsDefaults()
{
    QFETCH(bool, folderMissing);
    QTemporaryDir folder;
    QString programFolder = folder.filePath(u"gone"_s);
    if (!folderMissing) {
        programFolder = folder.path();
        QVERIFY(QDir(programFolder).mkdir(u"velmora.ini"_s));
    }
    ProgramState state(programFolder);
    state.SkinsEnabled = false;
    const Result<void> result = LoadIni(state);
    QVERIFY(!result.ok());
    QCOMPARE(result.error().fileName, QDir(programFolder).filePath(u"velmora.ini"_s));
    QVERIFY(!result.error().reason.isEmpty());
    QCOMPARE(state.Settings, defaultSettings());
    QVERIFY(state.SkinsEnabled);

    // Saving reports the same way and leaves the settings in memory.
    state.SkinsEnabled = false;
    QVERIFY(!SaveIni(state).ok());
    QCOMPARE(state.Settings[10], u"0"_s);
}

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
