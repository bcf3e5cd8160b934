#include "../support/testfiles.h"

#include "model/programstate.h"
#include "notes/importdialog.h"
#include "notes/publishdialog.h"
#include "platform/messageboxes.h"
#include "support/scriptedmessageboxes.h"
#include "platform/volumes.h"
#include "platform/widgets/folderbrowser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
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

QTreeWidgetItem *childNamed(QTreeWidgetItem *item, const QString &name)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == name)
            return item->child(i);
    }
    return nullptr;
}

// Publish or Import, shown and active, so that clicks and keys reach it as a user's would.
struct ShownDialog
{
    std::unique_ptr<QDialog> dialog;
    FolderBrowser *browser = nullptr;
};

ShownDialog showDialog(const QString &kind, ProgramState &state, MessageBoxes &messages, const Volumes &volumes)
{
    ShownDialog shown;
    if (kind == u"Publish"_s) {
        auto *dialog = new PublishDialog(state, messages, volumes, nullptr);
        shown = {std::unique_ptr<QDialog>(dialog), dialog->browser()};
    } else {
        auto *dialog = new ImportDialog(state, messages, volumes, nullptr);
        shown = {std::unique_ptr<QDialog>(dialog), dialog->browser()};
    }
    shown.dialog->show();
    shown.dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(shown.dialog.get()))
        qWarning("the dialog did not become active");
    return shown;
}

// Chooses a drive as a user does: a click opens the list, a click on the entry chooses it.
void chooseDrive(QComboBox *drives, const QString &name)
{
    QTest::mouseClick(drives, Qt::LeftButton);
    QAbstractItemView *list = drives->view();
    QVERIFY(list->isVisible());
    const int row = drives->findText(name, Qt::MatchStartsWith);
    QVERIFY2(row >= 0, qPrintable(name));
    const QRect entry = list->visualRect(drives->model()->index(row, 0));
    // The open list takes no click within a double-click's time, as that would be the opening click's own.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseMove(list->viewport(), entry.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QVERIFY(!list->isVisible());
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
    void chosenDriveIsTheVolumeShown();
    void enterInTheFolderViewOpensTheFolder_data();
    void enterInTheFolderViewOpensTheFolder();
    void opensOnAProgramFolderInsideAHiddenFolder_data();
    void opensOnAProgramFolderInsideAHiddenFolder();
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
    // Screen readers name every field.
    QCOMPARE(dialog.findChild<QLabel *>(u"Label2"_s)->buddy(), dialog.findChild<QLineEdit *>(u"Text1"_s));
    for (const QString &list : {u"Drive1"_s, u"Dir1"_s, u"File1"_s})
        QVERIFY2(!dialog.findChild<QWidget *>(list)->accessibleName().isEmpty(), qPrintable(list));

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
    QTest::addColumn<QString>("inTheWay");  // what stands in the program folder beforehand
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("messageStarts");
    QTest::addColumn<QString>("messageHolds");

    QTest::newRow("empty once cleaned") << u" ./*? "_s << QString() << 0 << QString() << QString();
    QTest::newRow("a character the iPod cannot hold")
        << u"Walks: one"_s << QString() << 1 << QString() << u"Walks: one"_s;
    QTest::newRow("a file of that name") << u"Walks"_s << u"Walks"_s << 1
                                         << u"Publishing stopped: the folder could not be made.\r\n"_s
                                         << u"/Walks: "_s;
    QTest::newRow("a folder in a page's place")
        << u"Walks"_s << u"Walks/z001.txt/"_s << 1
        << u"Publishing stopped: a folder stands where a page's file is to be written.\r\n"_s
        << u"/Walks/z001.txt: "_s;
}

void TestNotesDialogs::publishRefusesAndFails()
{
    QFETCH(QString, name);
    QFETCH(QString, inTheWay);
    QFETCH(int, messages);
    QFETCH(QString, messageStarts);
    QFETCH(QString, messageHolds);
    const QDir programFolder(m_state->programFolder);
    if (inTheWay.endsWith(u'/'))
        QVERIFY(programFolder.mkpath(inTheWay));
    else if (!inTheWay.isEmpty())
        writeBytes(programFolder.filePath(inTheWay), "not a folder");
    const QStringList before = programFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    PublishDialog dialog(*m_state, m_messages, *m_volumes, nullptr);
    dialog.show();
    dialog.findChild<QLineEdit *>(u"Text1"_s)->setText(name);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_messages.shown.size(), messages);
    if (messages) {
        const QString &text = m_messages.shown[0].text;
        QVERIFY2(text.startsWith(messageStarts) && text.contains(messageHolds), qPrintable(text));
    }
    QCOMPARE(programFolder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QDir(programFolder.filePath(u"Walks"_s)).entryList(QDir::Files), QStringList());
}

void TestNotesDialogs::unreadableDriveGoesBack()
{
    PublishDialog dialog(*m_state, m_messages, *m_volumes, nullptr);
    dialog.show();
    QComboBox *drives = dialog.browser()->driveList();
    chooseDrive(drives, u"iPod"_s);
    QCOMPARE(m_messages.shown,
             (QList<Message>{{u"Drive iPod not available!  "_s, u"Warning"_s, MessageIcon::Critical,
                              MessageButtons::Ok}}));
    QCOMPARE(drives->currentIndex(), 0);
    QCOMPARE(dialog.browser()->folder(), m_state->programFolder);

    chooseDrive(drives, u"Disk"_s);
    QCOMPARE(dialog.browser()->folder(), QDir::cleanPath(m_disk));
    QCOMPARE(dialog.browser()->folderList()->topLevelItem(0)->child(0)->text(0), u"Velmora"_s);
}

void TestNotesDialogs::chosenDriveIsTheVolumeShown()
{
    // A card is put in and a stick pulled out while the dialog is open: each entry still means its own volume.
    const QString stick = m_root->filePath(u"stick"_s);
    const QString card = m_root->filePath(u"card"_s);
    QVERIFY(QDir().mkpath(stick + u"/OnStick"_s));
    QVERIFY(QDir().mkpath(card));
    const Volume disk{u"Disk"_s, m_disk};
    const Volume stickVolume{u"Stick"_s, stick};
    m_volumes->setList({disk, stickVolume, {u"iPod"_s, m_root->filePath(u"unplugged"_s)}});
    ShownDialog shown = showDialog(u"Publish"_s, *m_state, m_messages, *m_volumes);
    QComboBox *drives = shown.browser->driveList();
    QCOMPARE(drives->count(), 3);

    m_volumes->setList({disk, {u"Card"_s, card}, stickVolume});
    chooseDrive(drives, u"Stick"_s);
    QCOMPARE(shown.browser->folder(), QDir::cleanPath(stick));
    QCOMPARE(drives->currentText(), stickVolume.label());
    QVERIFY(m_messages.shown.isEmpty());

    // Pulled out: its mount point may stay behind as an empty folder, but the volume is gone.
    chooseDrive(drives, u"Disk"_s);
    m_volumes->setList({disk, {u"Card"_s, card}});
    chooseDrive(drives, u"Stick"_s);
    QCOMPARE(m_messages.shown,
             (QList<Message>{{u"Drive Stick not available!  "_s, u"Warning"_s, MessageIcon::Critical,
                              MessageButtons::Ok}}));
    QCOMPARE(shown.browser->folder(), QDir::cleanPath(m_disk));
    QCOMPARE(drives->currentText(), disk.label());
}

void TestNotesDialogs::enterInTheFolderViewOpensTheFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Publish") << u"Publish"_s;
    QTest::newRow("Import") << u"Import"_s;
}

void TestNotesDialogs::enterInTheFolderViewOpensTheFolder()
{
    QFETCH(QString, kind);
    const QString sub = m_state->programFolder + u"/sub"_s;
    QVERIFY(QDir().mkpath(sub + u"/deeper"_s));
    writeBytes(sub + u"/z001.txt"_s, "<title>One</title>\r\n");
    ShownDialog shown = showDialog(kind, *m_state, m_messages, *m_volumes);
    QTreeWidget *folders = shown.browser->folderList();

    QTreeWidgetItem *item = childNamed(folders->currentItem(), u"sub"_s);
    QVERIFY(item);
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(item).center());
    QVERIFY(folders->hasFocus());
    QCOMPARE(shown.browser->folder(), sub);
    QVERIFY(!item->isExpanded());

    QTest::keyClick(folders, Qt::Key_Return);
    QVERIFY(shown.dialog->isVisible());
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(item->isExpanded());
    QCOMPARE(item->child(0)->text(0), u"deeper"_s);
    QTest::keyClick(folders, Qt::Key_Enter);  // the keypad's

    // Nor after the focus passed over the dialog's buttons and came back.
    QTest::keyClick(folders, Qt::Key_Tab);
    QVERIFY(!folders->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(folders->hasFocus());
    QTest::keyClick(folders, Qt::Key_Return);

    // Enter runs no button from the other fields either: the dialogs answer Escape only.
    QListWidget *files = shown.browser->fileList();
    QCOMPARE(listed(files), QStringList{u"z001.txt"_s});
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
    QVERIFY(files->hasFocus());
    QTest::keyClick(files, Qt::Key_Return);
    if (auto *name = shown.dialog->findChild<QLineEdit *>(u"Text1"_s)) {
        QTest::mouseClick(name, Qt::LeftButton);
        QVERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_Return);
    }

    QVERIFY(shown.dialog->isVisible());
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(m_state->ProjectFile, u"Walks.dat"_s);
    QCOMPARE(QDir(sub).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{u"deeper"_s, u"z001.txt"_s}));
    QCOMPARE(QDir(m_state->programFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"sub"_s});

    QTest::keyClick(folders, Qt::Key_Escape);
    QVERIFY(!shown.dialog->isVisible());
    QCOMPARE(shown.dialog->result(), int(QDialog::Rejected));
}

void TestNotesDialogs::opensOnAProgramFolderInsideAHiddenFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Publish") << u"Publish"_s;
    QTest::newRow("Import") << u"Import"_s;
}

void TestNotesDialogs::opensOnAProgramFolderInsideAHiddenFolder()
{
    QFETCH(QString, kind);
    const QString programFolder = m_disk + u"/.velmora/app"_s;
    QVERIFY(QDir().mkpath(programFolder));
    QVERIFY(QDir().mkpath(m_disk + u"/.other"_s));
    ProgramState state(programFolder);
    state.ProjectFile = u"Walks.dat"_s;
    state.Pages[1] = u"<title>Start</title>"_s;
    ShownDialog shown = showDialog(kind, state, m_messages, *m_volumes);

    QCOMPARE(shown.browser->folder(), programFolder);
    QTreeWidget *folders = shown.browser->folderList();
    QCOMPARE(folders->currentItem()->text(0), u"app"_s);
    // The hidden folder on the way is shown, in its place among the others; other hidden folders are not.
    QCOMPARE(folders->currentItem()->parent()->text(0), u".velmora"_s);
    const QTreeWidgetItem *root = folders->topLevelItem(0);
    QCOMPARE(root->childCount(), 2);
    QCOMPARE(root->child(0)->text(0), u".velmora"_s);
    QCOMPARE(root->child(1)->text(0), u"Velmora"_s);

    if (kind == u"Publish"_s) {
        QTest::mouseClick(shown.dialog->findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
        QCOMPARE(QDir(programFolder + u"/Walks"_s).entryList(QDir::Files), QStringList{u"z001.txt"_s});
        QCOMPARE(QDir(m_disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{u"Velmora"_s}));
    }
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
