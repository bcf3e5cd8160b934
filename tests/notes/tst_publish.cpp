#include "../support/testfiles.h"

#include "model/names.h"
#include "model/pagerecord.h"
#include "model/programstate.h"
#include "notes/musicurls.h"
#include "notes/publishing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;
using velmora::test::fileBytes;
using velmora::test::writeBytes;

namespace {

const QString lineWrap = u"<meta name=\"LineWrap\" content=\"false\">\r\n"_s;
const QString nowPlaying = u"<meta name=\"NowPlaying\" content=\"false\">\r\n"_s;

// Slot 2: song and artist; slot 3: free; slot 4: notes only; slot 5: every field; slot 7: album.
QStringList sampleSlots()
{
    QStringList music(MusicSlotsSize);
    music[2] = u"<song>Blue</song><artist>Ann Lee</artist><notes>live</notes>"_s;
    music[4] = u"<notes>find this one</notes>"_s;
    music[5] = u"<song>S</song><album>Al</album><composer>C</composer><artist>Ar</artist><genre>G</genre>"
               "<playlist>P</playlist><notes>N</notes>"_s;
    music[7] = u"<album>Kind of Blue</album>"_s;
    return music;
}

QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestPublish : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pageContent_data();
    void pageContent();
    void musicUrl_data();
    void musicUrl();
    void publishesOnlyNonEmptyPages();
    void publishesIntoTheCleanedName();
    void emptyNameDoesNothing();
    void refusedNames_data();
    void refusedNames();
    void fileInTheWayStops();
    void missingParentFolderFails();
    void unwritableFileStopsAndKeepsWhatWasWritten();
    void republishingKeepsFilesOfEmptiedPages();
    void writesWindows1252();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestPublish::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestPublish::pageContent_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("backgroundMusic");
    QTest::addColumn<bool>("notesMenuLink");
    QTest::addColumn<QString>("expected");

    QTest::newRow("page 1 title gets a dash")
        << u"<title>Contents</title><text>Hi</text>"_s << 1 << false << false
        << u"<title>-Contents</title>\r\n"_s + lineWrap + u"Hi\r\n"_s;
    QTest::newRow("page 2 title as it is")
        << u"<title>Contents</title><text>Hi</text>"_s << 2 << false << false
        << u"<title>Contents</title>\r\n"_s + lineWrap + u"Hi\r\n"_s;
    QTest::newRow("title but no text gives an empty text line")
        << u"<title>T</title><link><linktext>Next</linktext><linkto>006</linkto></link>"_s << 5 << true << false
        << u"<title>T</title>\r\n"_s + lineWrap + nowPlaying + u"\r\n<a href=\"z006.txt\">Next</a>\r\n"_s;
    QTest::newRow("no title gives an empty element")
        << u"<text>x</text>"_s << 3 << false << false << u"<title></title>\r\n"_s + lineWrap + u"x\r\n"_s;
    QTest::newRow("multi-line text and raw characters")
        << u"<title>A & \"B\"</title><text>one\r\n\r\nthree, \"3\" & co</text>"_s << 4 << false << false
        << u"<title>A & \"B\"</title>\r\n"_s + lineWrap + u"one\r\n\r\nthree, \"3\" & co\r\n"_s;
    QTest::newRow("first > before first < stays unconverted")
        << u"<text>5 > 3 and 2 < 4</text><link><linktext>A</linktext><linkto>002</linkto></link>"_s << 3 << false
        << false << u"<title></title>\r\n"_s + lineWrap + u"5 > 3 and 2 < 4\r\n<a href=\"z002.txt\">A</a>\r\n"_s;
    QTest::newRow("< without > stays unconverted")
        << u"<text>a < b</text><link><linktext>A</linktext><linkto>002</linkto></link>"_s << 3 << false << false
        << u"<title></title>\r\n"_s + lineWrap + u"a < b\r\n<a href=\"z002.txt\">A</a>\r\n"_s;
    QTest::newRow("inline link to a page")
        << u"<text>Read <chapter two> next</text><link><linktext>Two</linktext><linkto>002</linkto></link>"_s << 3
        << false << false
        << u"<title></title>\r\n"_s + lineWrap
               + u"Read <a href=\"z002.txt\">chapter two</a> next\r\n<a href=\"z002.txt\">Two</a>\r\n"_s;
    QTest::newRow("once converted every > closes")
        << u"<text><x> then 5 > 3</text><link><linktext></linktext><linkto>004</linkto></link>"_s << 3 << false
        << false << u"<title></title>\r\n"_s + lineWrap + u"<a href=\"z004.txt\">x</a> then 5 </a> 3\r\n"_s;
    QTest::newRow("three inline links, two link entries")
        << u"<text><a> <b> <c></text><link><linktext>A</linktext><linkto>002</linkto>"
           "<linktext>B</linktext><linkto>003</linkto></link>"_s
        << 3 << false << false
        << u"<title></title>\r\n"_s + lineWrap
               + u"<a href=\"z002.txt\">a</a> <a href=\"z003.txt\">b</a> <a href=\"\\\">c</a>\r\n"
                 "<a href=\"z002.txt\">A</a>\r\n<a href=\"z003.txt\">B</a>\r\n"_s;
    QTest::newRow("listed links stop at the first empty text")
        << u"<text><1> <2> <3></text><link><linktext>A</linktext><linkto>002</linkto>"
           "<linktext></linktext><linkto>003</linkto><linktext>C</linktext><linkto>004</linkto></link>"_s
        << 3 << false << false
        << u"<title></title>\r\n"_s + lineWrap
               + u"<a href=\"z002.txt\">1</a> <a href=\"z003.txt\">2</a> <a href=\"z004.txt\">3</a>\r\n"
                 "<a href=\"z002.txt\">A</a>\r\n"_s;
    QTest::newRow("listed links stop at the first empty target")
        << u"<link><linktext>A</linktext><linkto>002</linkto><linktext>B</linktext><linkto></linkto>"
           "<linktext>C</linktext><linkto>004</linkto></link>"_s
        << 3 << false << false << u"<title></title>\r\n"_s + lineWrap + u"\r\n<a href=\"z002.txt\">A</a>\r\n"_s;
    QTest::newRow("music targets: filled, free, notes only, 000, out of range, lower case")
        << u"<link><linktext>Blue</linktext><linkto>M2</linkto><linktext>Free</linktext><linkto>M3</linkto>"
           "<linktext>Notes</linktext><linkto>M4</linkto><linktext>Zero</linktext><linkto>000</linkto>"
           "<linktext>Far</linktext><linkto>M101</linkto><linktext>Small</linktext><linkto>m7</linkto></link>"_s
        << 3 << false << false
        << u"<title></title>\r\n"_s + lineWrap
               + u"\r\n<a href=\"ipod:music?song=Blue&artist=Ann Lee\">Blue</a>\r\n<a href=\"\\\">Free</a>\r\n"
                 "<a href=\"\\\">Notes</a>\r\n<a href=\"\\\">Zero</a>\r\n<a href=\"\\\">Far</a>\r\n"
                 "<a href=\"ipod:music?album=Kind of Blue\">Small</a>\r\n"_s;
    QTest::newRow("page music line after the meta lines")
        << u"<title>T</title><text>x</text><music>Listen</music><music>M2</music>"_s << 3 << true << false
        << u"<title>T</title>\r\n"_s + lineWrap + nowPlaying
               + u"<a href=\"ipod:music?song=Blue&artist=Ann Lee\">Listen</a>\r\nx\r\n"_s;
    QTest::newRow("music text without reference")
        << u"<text>x</text><music>Listen</music><music></music>"_s << 3 << false << false
        << u"<title></title>\r\n"_s + lineWrap + u"<a href=\"\\\">Listen</a>\r\nx\r\n"_s;
    QTest::newRow("reference without music text has no line")
        << u"<text>x</text><music></music><music>M2</music>"_s << 3 << false << false
        << u"<title></title>\r\n"_s + lineWrap + u"x\r\n"_s;
    QTest::newRow("Notes menu link last")
        << u"<title>T</title><text>x</text><link><linktext>A</linktext><linkto>002</linkto></link>"_s << 3 << true
        << true
        << u"<title>T</title>\r\n"_s + lineWrap + nowPlaying
               + u"x\r\n<a href=\"z002.txt\">A</a>\r\n<a href=\"\\\">Notes menu</a>\r\n"_s;
}

void TestPublish::pageContent()
{
    QFETCH(QString, record);
    QFETCH(int, page);
    QFETCH(bool, backgroundMusic);
    QFETCH(bool, notesMenuLink);
    QFETCH(QString, expected);
    const MusicUrls urls(sampleSlots());
    QCOMPARE(publishedPage(record, page, urls, {backgroundMusic, notesMenuLink}), expected);
}

void TestPublish::musicUrl_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("url");

    QTest::newRow("song and artist, notes left out") << u"M2"_s << u"ipod:music?song=Blue&artist=Ann Lee"_s;
    QTest::newRow("leading zero") << u"M02"_s << u"ipod:music?song=Blue&artist=Ann Lee"_s;
    QTest::newRow("any first letter") << u"x2"_s << u"ipod:music?song=Blue&artist=Ann Lee"_s;
    QTest::newRow("all six keys in order")
        << u"M5"_s << u"ipod:music?song=S&album=Al&composer=C&artist=Ar&genre=G&playlist=P"_s;
    QTest::newRow("free slot") << u"M3"_s << u"\\"_s;
    QTest::newRow("notes only") << u"M4"_s << u"\\"_s;
    QTest::newRow("empty") << QString() << u"\\"_s;
    QTest::newRow("one character") << u"M"_s << u"\\"_s;
    QTest::newRow("no digits names slot 0") << u"Mx"_s << u"\\"_s;
    QTest::newRow("beyond slot 100") << u"M101"_s << u"\\"_s;
    QTest::newRow("far beyond") << u"M99999999999999999999"_s << u"\\"_s;
}

void TestPublish::musicUrl()
{
    QFETCH(QString, reference);
    QFETCH(QString, url);
    QCOMPARE(MusicUrls(sampleSlots()).GetMusic(reference), url);
}

void TestPublish::publishesOnlyNonEmptyPages()
{
    QStringList pages(PagesSize);
    pages[3] = u"<title>Three</title><text>Go <on></text><link><linktext>On</linktext><linkto>010</linkto></link>"
               "<music>Play</music><music>M7</music>"_s;
    pages[10] = u"<title>Ten</title>"_s;
    const PublishReport report = PublishProject(pages, sampleSlots(), m_folder->path(), u"Walks", {});
    QVERIFY2(report.finished(), qPrintable(report.problem()));
    QCOMPARE(report.folder, m_folder->filePath(u"Walks"_s));
    QCOMPARE(report.writtenFiles, (QStringList{u"z003.txt"_s, u"z010.txt"_s}));
    QCOMPARE(folderEntries(report.folder), report.writtenFiles);
    QCOMPARE(fileBytes(report.folder + u"/z003.txt"_s),
             QByteArray("<title>Three</title>\r\n"
                        "<meta name=\"LineWrap\" content=\"false\">\r\n"
                        "<meta name=\"NowPlaying\" content=\"false\">\r\n"
                        "<a href=\"ipod:music?album=Kind of Blue\">Play</a>\r\n"
                        "Go <a href=\"z010.txt\">on</a>\r\n"
                        "<a href=\"z010.txt\">On</a>\r\n"));
    QCOMPARE(fileBytes(report.folder + u"/z010.txt"_s),
             QByteArray("<title>Ten</title>\r\n"
                        "<meta name=\"LineWrap\" content=\"false\">\r\n"
                        "<meta name=\"NowPlaying\" content=\"false\">\r\n"
                        "\r\n"));
}

void TestPublish::publishesIntoTheCleanedName()
{
    QStringList pages(PagesSize);
    pages[1] = u"<title>Home</title>"_s;
    const PublishReport report = PublishProject(pages, {}, m_folder->path(), u" My.Book?* ", {false, true});
    QVERIFY2(report.finished(), qPrintable(report.problem()));
    QCOMPARE(folderEntries(m_folder->path()), QStringList{u"MyBook"_s});
    QCOMPARE(fileBytes(m_folder->filePath(u"MyBook/z001.txt"_s)),
             QByteArray("<title>-Home</title>\r\n<meta name=\"LineWrap\" content=\"false\">\r\n\r\n"
                        "<a href=\"\\\">Notes menu</a>\r\n"));
}

void TestPublish::emptyNameDoesNothing()
{
    QStringList pages(PagesSize);
    pages[1] = u"<title>Home</title>"_s;
    const PublishReport report = PublishProject(pages, {}, m_folder->path(), u"  ..  ", {});
    QCOMPARE(report.outcome, PublishReport::Outcome::EmptyName);
    QVERIFY(report.writtenFiles.isEmpty());
    QVERIFY(!report.problem().isEmpty());
    QCOMPARE(folderEntries(m_folder->path()), QStringList{});
}

void TestPublish::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");

    QTest::newRow("colon") << u"Walks: part 1"_s << u"the character :"_s;
    QTest::newRow("less than") << u"a<b"_s << u"the character <"_s;
    QTest::newRow("greater than") << u"a>b"_s << u"the character >"_s;
    QTest::newRow("bar") << u"a|b"_s << u"the character |"_s;
    QTest::newRow("double quote") << u"\"Walks\""_s << u"the character \""_s;
    QTest::newRow("tab") << u"a\tb"_s << u"a control character"_s;
}

void TestPublish::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    QStringList pages(PagesSize);
    pages[1] = u"<title>Home</title>"_s;
    const PublishReport report = PublishProject(pages, {}, m_folder->path(), name, {});
    QCOMPARE(report.outcome, PublishReport::Outcome::RefusedName);
    QVERIFY2(report.problem().contains(said), qPrintable(report.problem()));
    QVERIFY(report.problem().contains(u"iPod"_s));
    QCOMPARE(folderEntries(m_folder->path()), QStringList{});
}

void TestPublish::fileInTheWayStops()
{
    writeBytes(m_folder->filePath(u"Walks"_s), "not a folder");
    QStringList pages(PagesSize);
    pages[1] = u"<title>Home</title>"_s;
    const PublishReport report = PublishProject(pages, {}, m_folder->path(), u"Walks", {});
    QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
    QCOMPARE(report.failure.fileName, m_folder->filePath(u"Walks"_s));
    QVERIFY(report.problem().startsWith(m_folder->filePath(u"Walks"_s) + u": "_s));
    QVERIFY(report.writtenFiles.isEmpty());
    QCOMPARE(fileBytes(m_folder->filePath(u"Walks"_s)), QByteArray("not a folder"));
}

void TestPublish::missingParentFolderFails()
{
    QStringList pages(PagesSize);
    pages[1] = u"<title>Home</title>"_s;
    const QString parent = m_folder->filePath(u"gone"_s);
    const PublishReport report = PublishProject(pages, {}, parent, u"Walks", {});
    QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
    QCOMPARE(report.failure.fileName, parent);
    QVERIFY(!QFileInfo::exists(parent));
}

void TestPublish::unwritableFileStopsAndKeepsWhatWasWritten()
{
    // A folder called z002.txt cannot be replaced by a file.
    QVERIFY(QDir(m_folder->path()).mkpath(u"Walks/z002.txt"_s));
    writeBytes(m_folder->filePath(u"Walks/z003.txt"_s), "old three");
    QStringList pages(PagesSize);
    pages[1] = u"<title>One</title>"_s;
    pages[2] = u"<title>Two</title>"_s;
    pages[3] = u"<title>Three</title>"_s;
    const PublishReport report = PublishProject(pages, {}, m_folder->path(), u"Walks", {});
    QCOMPARE(report.outcome, PublishReport::Outcome::Failed);
    QCOMPARE(report.failure.fileName, m_folder->filePath(u"Walks/z002.txt"_s));
    QVERIFY(!report.failure.reason.isEmpty());
    QCOMPARE(report.writtenFiles, QStringList{u"z001.txt"_s});
    QCOMPARE(fileBytes(m_folder->filePath(u"Walks/z001.txt"_s)).left(20), QByteArray("<title>-One</title>\r"));
    QCOMPARE(fileBytes(m_folder->filePath(u"Walks/z003.txt"_s)), QByteArray("old three"));
}

void TestPublish::republishingKeepsFilesOfEmptiedPages()
{
    QStringList pages(PagesSize);
    pages[4] = u"<title>Four</title>"_s;
    pages[5] = u"<title>Five</title>"_s;
    QVERIFY(PublishProject(pages, {}, m_folder->path(), u"Walks", {false, false}).finished());
    pages[4] = u"<title>Four again</title>"_s;
    pages[5].clear();
    const PublishReport again = PublishProject(pages, {}, m_folder->path(), u"Walks", {false, false});
    QVERIFY(again.finished());
    QCOMPARE(again.writtenFiles, QStringList{u"z004.txt"_s});
    QCOMPARE(fileBytes(m_folder->filePath(u"Walks/z004.txt"_s)),
             QByteArray("<title>Four again</title>\r\n<meta name=\"LineWrap\" content=\"false\">\r\n\r\n"));
    QCOMPARE(fileBytes(m_folder->filePath(u"Walks/z005.txt"_s)),
             QByteArray("<title>Five</title>\r\n<meta name=\"LineWrap\" content=\"false\">\r\n\r\n"));
}

void TestPublish::writesWindows1252()
{
    QStringList pages(PagesSize);
    pages[2] = u"<title>Caf\u00e9 \u20ac5</title><text>\u201cquoted\u201d</text>"_s;
    QVERIFY(PublishProject(pages, {}, m_folder->path(), u"Walks", {false, false}).finished());
    QCOMPARE(fileBytes(m_folder->filePath(u"Walks/z002.txt"_s)),
             QByteArray("<title>Caf\xe9 \x80" "5</title>\r\n<meta name=\"LineWrap\" content=\"false\">\r\n"
                        "\x93quoted\x94\r\n"));
}

QTEST_APPLESS_MAIN(TestPublish)
#include "tst_publish.moc"
