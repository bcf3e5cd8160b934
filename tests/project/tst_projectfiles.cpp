#include "model/programstate.h"
#include "project/defaultpages.h"
#include "project/projectfiles.h"
#include "platform/filelistrows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

class TestProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    void defaultPages_data();
    void defaultPages();
    void fileListRows();
    void deleteWithAndWithoutBackup();
};

namespace {

const QString web = u"https://velmora.example.org/"_s;
const QString title = u"<title>Title</title><text>This is the first page of the document.</text>"
                      "<note>First page of Velmora</note>"_s;
const QString contents = u"<title>Contents</title><text>Contents page with links to other pages</text>"
                         "<note>Links to documents</note>"_s;
const QString about = u"<title>About</title><text>Enter your name, copyright information etc.<p><p>Created with "
                      "Velmora<p>https://velmora.example.org/<p></text><note>Creator + copyright</note>"_s;
const QString toContents = u"<linktext>Contents</linktext><linkto>002</linkto>"_s;
const QString toTitle = u"<linktext>Title page</linktext><linkto>001</linkto>"_s;

void touch(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\r\n");
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));  // a write would stamp the file again
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

void TestProjectFiles::defaultPages_data()
{
    QTest::addColumn<bool>("t");
    QTest::addColumn<bool>("c");
    QTest::addColumn<bool>("a");
    QTest::addColumn<QStringList>("pages");

    QTest::newRow("none") << false << false << false << QStringList{};
    QTest::newRow("T") << true << false << false << QStringList{title + u"<link></link>"_s};
    QTest::newRow("C") << false << true << false << QStringList{contents + u"<link></link>"_s};
    QTest::newRow("A") << false << false << true << QStringList{about + u"<link></link>"_s};
    QTest::newRow("T, C") << true << true << false
                          << QStringList{title + u"<link>"_s + toContents + u"</link>"_s,
                                         contents + u"<link>"_s + toTitle + u"</link>"_s};
    QTest::newRow("T, A") << true << false << true
                          << QStringList{title + u"<link><linktext>About</linktext><linkto>002</linkto></link>"_s,
                                         about + u"<link>"_s + toTitle + u"</link>"_s};
    QTest::newRow("C, A") << false << true << true
                          << QStringList{contents + u"<link></link>"_s, about + u"<link></link>"_s};
    QTest::newRow("T, C, A")
        << true << true << true
        << QStringList{title + u"<link>"_s + toContents + u"<linktext>About</linktext><linkto>003</linkto></link>"_s,
                       contents + u"<link>"_s + toTitle + u"</link>"_s, about + u"<link>"_s + toTitle + u"</link>"_s};
}

void TestProjectFiles::defaultPages()
{
    QFETCH(bool, t);
    QFETCH(bool, c);
    QFETCH(bool, a);
    QFETCH(QStringList, pages);
    QCOMPARE(velmora::defaultPages({t, c, a}, web), pages);
}

void TestProjectFiles::fileListRows()
{
    QTemporaryDir folder;
    const QDateTime modified(QDate(2026, 3, 7), QTime(12, 0));
    touch(folder.filePath(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234.dat"_s), modified);
    touch(folder.filePath(u"walk.tour.dat"_s), modified.addDays(300));
    touch(folder.filePath(u"Bay.dat"_s), modified);
    touch(folder.filePath(u"Bay.bak"_s), modified);

    const QList<FileListRow> rows = velmora::fileListRows(folder.path(), u"*.dat"_s);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].text, u"ABCDEFGHIJKLMNOPQRSTUVWXY07-03-26"_s);
    QCOMPARE(rows[0].fileName, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234.dat"_s);
    QCOMPARE(rows[1].text, u"Bay                      07-03-26"_s);
    QCOMPARE(rows[2].text, u"walk.tour                01-01-27"_s);
    QCOMPARE(rows[2].fileName, u"walk.tour.dat"_s);
    QCOMPARE(velmora::fileListRows(folder.path(), u"*.bak"_s).first().fileName, u"Bay.bak"_s);
}

void TestProjectFiles::deleteWithAndWithoutBackup()
{
    QTemporaryDir folder;
    ProgramState state(folder.path());
    const QDateTime now = QDateTime::currentDateTime();
    touch(folder.filePath(u"A.dat"_s), now);
    touch(folder.filePath(u"A.bak"_s), now);
    touch(folder.filePath(u"B.dat"_s), now);
    touch(folder.filePath(u"B.dat.bak"_s), now);

    QVERIFY(deleteProjectFile(state, u"A.dat"_s).ok());
    QVERIFY(!QFile::exists(folder.filePath(u"A.dat"_s)));
    QVERIFY(!QFile::exists(folder.filePath(u"A.bak"_s)));
    QVERIFY(deleteProjectFile(state, u"B.dat"_s).ok());
    QVERIFY(!QFile::exists(folder.filePath(u"B.dat"_s)));
    QVERIFY(QFile::exists(folder.filePath(u"B.dat.bak"_s)));
    QVERIFY(deleteProjectFile(state, u"Missing.dat"_s).ok());
    QCOMPARE(backupFileName(u"Walks.dat"_s), u"Walks.bak"_s);
}

QTEST_APPLESS_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
