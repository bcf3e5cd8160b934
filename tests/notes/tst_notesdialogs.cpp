#include "../support/testfiles.h"

#include "model/programstate.h"
#include "notes/importdialog.h"
#include "notes/publishdialog.h"
#include "platform/messageboxes.h"
#include "platform/volumes.h"
#include "platform/widgets/folderbrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;
using velmora::test::fileBytes;
using velmora::test::writeBytes;

namespace {

QStringList listed(QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

class TestNotesDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void publishWithTheDefaults();
    void publishRefusesAndFails_data();
    void publishRefusesAndFails();
    void unreadableDriveGoesBack();
    void importTheChosenFolder();
    void importAsksBeforeReplacingAProjectFile();
    void importRefusesAVolumeRoot();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<FolderVolumes> m_volumes;
    std::unique_ptr<ProgramState> m_state;
    ScriptedMessageBoxes m_messages;
    QString m_disk;
};

void TestNotesDialogs::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    m_disk = m_root->filePath(u"disk"_s);
    QVERIFY(QDir().mkpath(m_disk + u"/Velmora"_s));
    m_volumes = std::make_unique<FolderVolumes>(
        QList<Volume>{{u"Disk"_s, m_disk}, {u"iPod"_s, m_root->filePath(u"unplugged"_s)}});
    m_state = std::make_unique<ProgramState>(m_disk + u"/Velmora"_s);
    m_state->ProjectFile = u"Walks.dat"_s;
    m_state->Pages[1] = u"<title>Start</title><text>Hello</text>"_s;
    m_state->Pages[3] = u"<title>Third</title>"_s;
    m_messages = {};
}

void TestNotesDialogs::publishWithTheDefaults()
{
    PublishDialog dialog(*m_state, m_messages, *m_volumes, nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), u"Publish project"_s);
    QCOMPARE(dialog.findChild<QLineEdit *>(u"Text1"_s)->text(), u"Walks"_s);
    QVERIFY(dialog.findChild<QCheckBox *>(u"Check2"_s)->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox *>(u"Check1"_s)->isChecked());
    QCOMPARE(dialog.browser()->folder(), m_state->programFolder);
    QCOMPARE(dialog.browser()->driveList()->currentText(), u"Disk (%1)"_s.arg(m_disk));

    QTest::mouseClick(dialog.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_messages.shown,
             (QList<Message>{{u"Finished...    "_s, u"Publish"_s, MessageIcon::Information, MessageButtons::Ok}}));
    const QDir published(m_state->programFolder + u"/Walks"_s);
    QCOMPARE(published.entryList(QDir::Files), (QStringList{u"z001.txt"_s, u"z003.txt"_s}));
    QCOMPARE(fileBytes(published.filePath(u"z001.txt"_s)),
             QByteArray("<title>-Start</title>\r\n<meta name=\"LineWrap\" content=\"false\">\r\n"
                        "<meta name=\"NowPlaying\" content=\"false\">\r\nHello\r\n"));
}

void TestNotesDialogs::publishRefusesAndFails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fileInTheWay");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("messageHolds");

    QTest::newRow("empty once cleaned") << u" ./*? "_s << false << 0 << QString();
    QTest::newRow("a character the iPod cannot hold") << u"Walks: one"_s << false << 1 << u"Walks: one"_s;
    QTest::newRow("a file of that name") << u"Walks"_s << true << 1 << u"Walks"_s;
}

void TestNotesDialogs::publishRefusesAndFails()
{
    QFETCH(QString, name);
    QFETCH(bool, fileInTheWay);
    QFETCH(int, messages);
    QFETCH(QString, messageHolds);
    if (fileInTheWay)
        writeBytes(m_state->programFolder + u"/Walks"_s, "not a folder");
    PublishDialog dialog(*m_state, m_messages, *m_volumes, nullptr);
    dialog.show();
    dialog.findChild<QLineEdit *>(u"Text1"_s)->setText(name);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_messages.shown.size(), messages);
    if (messages) {
        QVERIFY2(m_messages.shown[0].text.contains(messageHolds), qPrintable(m_messages.shown[0].text));
        QVERIFY(!m_messages.shown[0].text.startsWith(u"Finished"_s));
    }
    QCOMPARE(QDir(m_state->programFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void TestNotesDialogs::unreadableDriveGoesBack()
{
    PublishDialog dialog(*m_state, m_messages, *m_volumes, nullptr);
    dialog.show();
    QComboBox *drives = dialog.browser()->driveList();
    drives->setCurrentIndex(1);
    emit drives->activated(1);
    QCOMPARE(m_messages.shown,
             (QList<Message>{{u"Drive iPod not available!  "_s, u"Warning"_s, MessageIcon::Critical,
                              MessageButtons::Ok}}));
    QCOMPARE(drives->currentIndex(), 0);
    QCOMPARE(dialog.browser()->folder(), m_state->programFolder);

    drives->setCurrentIndex(0);
    emit drives->activated(0);
    QCOMPARE(dialog.browser()->folder(), QDir::cleanPath(m_disk));
    QCOMPARE(dialog.browser()->folderList()->topLevelItem(0)->child(0)->text(0), u"Velmora"_s);
}

void TestNotesDialogs::importTheChosenFolder()
{
    const QString book = m_disk + u"/MyBook"_s;
    QVERIFY(QDir().mkpath(book));
    writeBytes(book + u"/z002.TXT"_s, "<title>Two</title>\r\nsecond\r\n");
    writeBytes(book + u"/z001.txt"_s, "<title>One</title>\r\nGo <a href=\"z002.TXT\">on</a>\r\n");
    writeBytes(book + u"/notes.doc"_s, "not a page");

    ImportDialog dialog(*m_state, m_messages, *m_volumes, nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), u"Import"_s);
    QCOMPARE(dialog.browser()->folder(), m_state->programFolder);
    dialog.browser()->setFolder(book);
    QCOMPARE(listed(dialog.browser()->fileList()), (QStringList{u"z001.txt"_s, u"z002.TXT"_s}));
    QCOMPARE(dialog.browser()->folderList()->currentItem()->text(0), u"MyBook"_s);

    QTest::mouseClick(dialog.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_state->ProjectFile, u"MyBook.dat"_s);
    QCOMPARE(m_state->Pages[1], u"<title>One</title><text> \r\nGo <on>\r\n </text>"
                                "<link><linktext></linktext><linkto>002</linkto></link>"_s);
    QCOMPARE(m_state->Pages[2], u"<title>Two</title><text> \r\nsecond\r\n </text><link></link>"_s);
    QVERIFY(m_state->Pages[3].isEmpty());  // the old project is gone
    QVERIFY(m_messages.shown.isEmpty());
}

void TestNotesDialogs::importAsksBeforeReplacingAProjectFile()
{
    const QString book = m_disk + u"/Walks"_s;
    QVERIFY(QDir().mkpath(book));
    writeBytes(book + u"/z001.txt"_s, "x\r\n");
    writeBytes(m_state->programFolder + u"/Walks.dat"_s, "\r\n");
    ImportDialog dialog(*m_state, m_messages, *m_volumes, nullptr);
    dialog.show();
    dialog.browser()->setFolder(book);
    m_messages.answers = {MessageAnswer::Cancel};
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY(m_messages.shown[0].text.startsWith(u" Walks.dat already exists"_s));
    QCOMPARE(m_messages.shown[0].buttons, MessageButtons::YesNoCancel);
    QCOMPARE(m_state->Pages[3], u"<title>Third</title>"_s);

    QTest::mouseClick(dialog.findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);  // Cancel
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_state->ProjectFile, u"Walks.dat"_s);
}

void TestNotesDialogs::importRefusesAVolumeRoot()
{
    FolderVolumes rootOnly({{u"Root"_s, u"/"_s}});
    ImportDialog dialog(*m_state, m_messages, rootOnly, nullptr);
    dialog.show();
    dialog.browser()->setFolder(u"/"_s);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].icon, MessageIcon::Critical);
    QCOMPARE(m_state->ProjectFile, u"Walks.dat"_s);
}

QTEST_MAIN(TestNotesDialogs)
#include "tst_notesdialogs.moc"
