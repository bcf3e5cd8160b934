#include "../support/windowfixture.h"

#include <QComboBox>
#include <QStringListModel>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;
using velmora::test::WindowFixture;

namespace {

QStringList items(WindowFixture &f, const QString &list)
{
    return static_cast<QStringListModel *>(f.control<QComboBox>(list)->model())->stringList();
}

// Types a song into a slot's row of the music editor, enters it and saves.
void enterSong(QDialog *dialog, int slot, const QString &song)
{
    auto *table = dialog->findChild<QTableWidget *>(u"MSFlexGrid2"_s);
    const QModelIndex cell = table->model()->index(slot - 1, 1);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    dialog->findChild<QLineEdit *>(u"Text1(1)"_s)->setText(song);
    WindowFixture::click(dialog, u"Command2"_s);
    WindowFixture::click(dialog, u"Command1"_s);
}

} // namespace

class TestEditMusic : public QObject
{
    Q_OBJECT

private slots:
    void savedSlotIsOfferedInBothLists();
    void clearedSlotLeavesTheLists();
    void cancelledEditorStillRefreshesTheLists();
    void musicBoxShowsTheStoredReference();
};

void TestEditMusic::savedSlotIsOfferedInBothLists()
{
    WindowFixture f;
    f.writeFile(u"Tour.dat"_s, "\r\n 1 ,<title>One</title>\r\n 4 ,<title>Four</title>\r\n");
    f.openProject(u"Tour.dat"_s);
    QCOMPARE(items(f, u"Combo1"_s), (QStringList{u"001"_s, u"004"_s}));
    f.control<QLineEdit>(u"Text3"_s)->setText(u"One, renamed"_s);

    WindowFixture::whenDialogOpens([](QDialog *dialog) { enterSong(dialog, 5, u"Blue"_s); });
    f.trigger(u"EditMusic"_s);
    QCOMPARE(f.state->MusicSlots[5], u"<song>Blue</song>"_s);
    QCOMPARE(f.state->Pages[1], u"<title>One, renamed</title>"_s);  // the page was committed first
    QCOMPARE(items(f, u"Combo1"_s), (QStringList{u"001"_s, u"004"_s, u"M5"_s}));
    QCOMPARE(items(f, u"Combo2"_s), QStringList{u"M5"_s});
}

void TestEditMusic::clearedSlotLeavesTheLists()
{
    WindowFixture f;
    f.writeFile(u"Tour.dat"_s, " 3 ,<song>Three</song>\r\n 4 ,<song>Four</song>\r\n\r\n"
                               " 1 ,<link><linktext>x</linktext><linkto>M3</linkto></link>\r\n");
    f.openProject(u"Tour.dat"_s);
    WindowFixture::whenDialogOpens([](QDialog *dialog) {
        auto *table = dialog->findChild<QTableWidget *>(u"MSFlexGrid2"_s);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(2, 1)).center());
        WindowFixture::click(dialog, u"Command3"_s);
        WindowFixture::click(dialog, u"Command1"_s);
    });
    f.trigger(u"EditMusic"_s);
    QVERIFY(f.state->MusicSlots[3].isEmpty());
    QCOMPARE(items(f, u"Combo1"_s), (QStringList{u"001"_s, u"M4"_s}));
    QCOMPARE(items(f, u"Combo2"_s), QStringList{u"M4"_s});
    QVERIFY(f.state->Pages[1].contains(u"<linkto>M3</linkto>"_s));  // links that name the slot stay
}

void TestEditMusic::cancelledEditorStillRefreshesTheLists()
{
    WindowFixture f;
    f.writeFile(u"Tour.dat"_s, " 3 ,<song>Three</song>\r\n 9 ,<song>Nine</song>\r\n\r\n 1 ,<title>One</title>\r\n");
    f.openProject(u"Tour.dat"_s);
    QCOMPARE(items(f, u"Combo1"_s), (QStringList{u"001"_s, u"M3"_s, u"M9"_s}));
    auto *target = f.control<QComboBox>(u"Combo1"_s);
    target->setEditText(u"typed"_s);

    // Slot 3 is emptied behind the lists' back, as a block operation might; the editor is then cancelled.
    f.state->MusicSlots[3].clear();
    WindowFixture::whenDialogOpens([](QDialog *dialog) { WindowFixture::click(dialog, u"Command4"_s); });
    QTest::mouseClick(f.control<QPushButton>(u"Command4"_s), Qt::LeftButton);
    QCOMPARE(items(f, u"Combo1"_s), (QStringList{u"001"_s, u"M9"_s}));
    QCOMPARE(items(f, u"Combo2"_s), QStringList{u"M9"_s});
    QCOMPARE(target->currentText(), u"typed"_s);
}

void TestEditMusic::musicBoxShowsTheStoredReference()
{
    WindowFixture f;
    f.writeFile(u"Tour.dat"_s, " 2 ,<song>S</song>\r\n\r\n 1 ,<music>Listen</music><music>M2</music>\r\n"
                               " 2 ,<title>No music text</title>\r\n");
    f.openProject(u"Tour.dat"_s);
    auto *musicBox = f.control<QComboBox>(u"Combo2"_s);
    musicBox->setEditText(u"m2 "_s);
    WindowFixture::whenDialogOpens([](QDialog *dialog) { WindowFixture::click(dialog, u"Command4"_s); });
    f.trigger(u"EditMusic"_s);
    QCOMPARE(musicBox->currentText(), u"M2"_s);  // committed upper-cased and trimmed, then shown as stored

    f.window->pageEditor()->SavePage();
    f.state->CurrentPage = 2;
    f.window->pageEditor()->LoadPage(2);
    musicBox->setEditText(u"M2"_s);  // a reference without a music link text is not stored
    WindowFixture::whenDialogOpens([](QDialog *dialog) { WindowFixture::click(dialog, u"Command4"_s); });
    f.trigger(u"EditMusic"_s);
    QCOMPARE(musicBox->currentText(), QString());
}

QTEST_MAIN(TestEditMusic)
#include "tst_editmusic.moc"
