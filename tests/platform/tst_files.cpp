#include "platform/folderlisting.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void splitLines_data();
    void splitLines();
    void textFileRoundTrip();
    void readMissingFileNamesIt();
    void readIntoOneArray();
    void listFilesByPattern();
    void portableProgramFolder();
    void documentsProgramFolder();
};

void TestFiles::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF lines") << u"a\r\nb\r\n"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("last line without end") << u"a\r\nb"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("empty lines") << u"\r\n\r\nx\r\n"_s << QStringList{QString(), QString(), u"x"_s};
    QTest::newRow("lone CR and lone LF end lines") << u"a\rb\nc\r\n"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("LF CR is two line ends") << u"a\n\rb"_s << QStringList{u"a"_s, QString(), u"b"_s};
    QTest::newRow("CR CR LF") << u"a\r\r\n"_s << QStringList{u"a"_s, QString()};
    QTest::newRow("empty text") << QString() << QStringList{};
}

void TestFiles::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList got;
    for (QStringView line : velmora::splitLines(text))
        got << line.toString();
    QCOMPARE(got, lines);
}

void TestFiles::textFileRoundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"t.txt"_s);
    QVERIFY(writeTextFile(path, u"caf\u00e9\r\n\u20ac"_s).ok());
    QCOMPARE(readFileBytes(path).value(), QByteArray("caf\xe9\r\n\x80"));
    QCOMPARE(readTextFile(path).value(), u"caf\u00e9\r\n\u20ac"_s);
}

void TestFiles::readMissingFileNamesIt()
{
    QTemporaryDir folder;
    const Result<QString> result = readTextFile(folder.filePath(u"none.txt"_s));
    QVERIFY(!result.ok());
    QCOMPARE(result.error().fileName, folder.filePath(u"none.txt"_s));
    QVERIFY(!result.error().reason.isEmpty());
    QVERIFY(result.error().describe().startsWith(folder.filePath(u"none.txt: "_s)));
}

void TestFiles::readIntoOneArray()
{
    // One array for a file larger than its room, then for a smaller one, then for a missing one.
    QTemporaryDir folder;
    QByteArray big(100'000, 'x');
    big[99'999] = 'y';
    for (const auto &[name, bytes] : {std::pair{u"big"_s, big}, std::pair{u"small"_s, QByteArray("ab\r\n")}}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytes("left over");
    QVERIFY(readFileBytesInto(folder.filePath(u"big"_s), bytes).ok());
    QCOMPARE(bytes, big);
    QVERIFY(readFileBytesInto(folder.filePath(u"small"_s), bytes).ok());
    QCOMPARE(bytes, QByteArray("ab\r\n"));
    const Result<void> missing = readFileBytesInto(folder.filePath(u"none"_s), bytes);
    QVERIFY(!missing.ok());
    QCOMPARE(missing.error().fileName, folder.filePath(u"none"_s));
}

void TestFiles::listFilesByPattern()
{
    QTemporaryDir folder;
    for (const QString &name : {u"b.dat"_s, u"A.DAT"_s, u"c.txt"_s, u".hidden.dat"_s, u"walk.tour.dat"_s}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(folder.path()).mkdir(u"folder.dat"_s));

    QStringList names;
    const QList<FileEntry> entries = listFiles(folder.path(), u"*.dat"_s);
    for (const FileEntry &entry : entries) {
        names << entry.name;
        QVERIFY(entry.lastModified.isValid());
    }
    QCOMPARE(names, (QStringList{u"A.DAT"_s, u"b.dat"_s, u"walk.tour.dat"_s}));
    QVERIFY(listFiles(folder.filePath(u"missing"_s), u"*.dat"_s).isEmpty());
    QVERIFY(folderExists(folder.path(), u"folder.dat"_s));
    QVERIFY(!folderExists(folder.path(), u"b.dat"_s));
}

void TestFiles::portableProgramFolder()
{
    QTemporaryDir folder;
    QFile ini(folder.filePath(u"velmora.ini"_s));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.close();
    QCOMPARE(programFolderFor(folder.path()), QDir(folder.path()).absolutePath());
}

void TestFiles::documentsProgramFolder()
{
    // Without a velmora.ini beside the executable, the projects live in <Documents>/Velmora.
    QTemporaryDir folder;
    qputenv("HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(u".config"_s)));
    const QString programFolder = programFolderFor(folder.filePath(u"bin"_s));
    QCOMPARE(programFolder, folder.filePath(u"Documents/Velmora"_s));
    QVERIFY(QFileInfo(programFolder).isDir());
    QCOMPARE(inProgramFolder(programFolder, u"x.dat"_s), programFolder + u"/x.dat"_s);
}

QTEST_APPLESS_MAIN(TestFiles)
#include "tst_files.moc"
