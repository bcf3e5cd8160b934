/*
 * Drives a PageEditor with simulated mouse, keyboard and clipboard input and checks both what it
 * displays and what it writes into ProgramState. Each test makes its own fixture, puts any page
 * and music records it needs into the state, and calls open(), which builds the editor and loads
 * the project. From there the test works on controls found by object name. Typed input passes
 * through up to three places: the field, the table row after a commit, and the record string in
 * Pages after a save. Many checks pin down at which of these steps a value moves on.
 */
#include "editor/pageeditor.h"
#include "editor/pagestablemodel.h"
#include "model/programstate.h"
#include "platform/widgets/codepagetextedit.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

namespace {

// Background expected for a page that has a stored record; a page without one is white.
const QColor lightYellow(255, 255, 192);

// Types any characters, as a keyboard layout or an input method would deliver them.
void typeCharacters(QWidget *field, const QString &text)
{
    // QTest::keyClicks narrows its characters to Latin-1, so it cannot deliver the euro sign or a
    // Chinese character. Here the text travels in the event itself and the key code stays unknown.
    // One event pair is sent per UTF-16 unit, so a character outside the basic plane would arrive
    // as two halves.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// The editor on a bare client area, as the main window holds it.
struct EditorFixture
{
    // Only the page text is made here. The editor waits for open(), so that a test can fill the
    // state before the project is shown.
    EditorFixture() : state(QString())
    {
        area.resize(737, 597);
        pageText = new CodePageTextEdit(&area);
        pageText->setObjectName(u"Text1"_s);
        pageText->setGeometry(92, 96, 241, 217);
    }

    // Call this once, after filling the state and before using any control but the page text. A
    // failed QVERIFY returns from open() alone, before the project is shown, and the calling test
    // carries on.
    void open()
    {
        editor = new PageEditor(state, &area, pageText);
        area.show();
        // Focus and key handling depend on an active window, so this comes before any simulated
        // input.
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));
        editor->showReadProject();
    }

    // Searches all descendants of the client area. The result is null when the name is absent or
    // belongs to a widget of another type, and the helpers below use it without a check.
    template <typename T>
    T *control(const QString &name) { return area.findChild<T *>(name); }
    QLineEdit *field(const QString &name) { return control<QLineEdit>(name); }

    // Pages count from 1 and model rows from 0, so page 10 is row 9. The click lands on column 1,
    // the title.
    void clickPage(int page)
    {
        QTableView *table = editor->pagesTable();
        const QModelIndex cell = table->model()->index(page - 1, 1);
        // visualRect() of a row that is scrolled out lies outside the viewport, and a click there
        // would miss, so the row is brought into view first.
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    }

    // Works like clickPage() with link rows 1 to 49, clicking the link text in column 0.
    void clickLink(int row)
    {
        QTableWidget *table = editor->linksTable();
        const QModelIndex cell = table->model()->index(row - 1, 0);
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    }

    // Selects a link row, types its text and target and commits them with Enter.
    void typeLink(int row, const QString &text, const QString &target)
    {
        // The link fields edit the current link, so the row has to be chosen before anything is
        // typed. The choice also loads that row's old values, which is why both fields are cleared
        // first.
        clickLink(row);
        QLineEdit *linkText = field(u"Text5"_s);
        linkText->clear();
        QTest::keyClicks(linkText, text);
        QTest::keyClick(linkText, Qt::Key_Return);
        QLineEdit *targetText = control<QComboBox>(u"Combo1"_s)->lineEdit();
        targetText->clear();
        QTest::keyClicks(targetText, target);
        QTest::keyClick(targetText, Qt::Key_Return);
    }

    // The row counts from 1 but the column from 0: column 0 holds the link text, column 1 the
    // target. Empty rows need table items too, since item() is used unchecked.
    QString linkCell(int row, int column) { return editor->linksTable()->item(row - 1, column)->text(); }
    QColor pageColour(int page)
    {
        return editor->pagesModel()->index(page - 1, 1).data(Qt::BackgroundRole).value<QColor>();
    }
    // The cast is not checked at run time, so this works only while the combo boxes keep a
    // QStringListModel.
    QStringList items(const QString &list)
    {
        return static_cast<QStringListModel *>(control<QComboBox>(list)->model())->stringList();
    }

    // Members are destroyed in reverse order, so the client area and the widgets it owns go before
    // the state the editor works on.
    ProgramState state;
    QWidget area;
    CodePageTextEdit *pageText = nullptr;
    PageEditor *editor = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills a
// table, and the slot of the same name then runs once per row. The tests share no members, but the
// clipboard and the tooltip belong to the whole application, so a test that pastes sets the
// clipboard itself.
class TestPageEditor : public QObject
{
    Q_OBJECT

private slots:
    void readProjectShowsPageOne();
    void unchangedPageSavesTheSameRecord();
    void savedFieldsAreTrimmed();
    void emptyFieldsMakeNoPage();
    void targetsThroughTheLinkFields();
    void rowsWithoutTargetAreDropped();
    void colourFollowsTheStoredRecord();
    void clickingALinkCommitsTheFieldsFirst();
    void linkCommands();
    void linkCommandsAtTheEnds();
    void saveWithoutReloadKeepsTheLinkSelection();
    void moreThan49LinksAreKept();
    void typingLimitsAndCodePage();
    void leavingTheTargetCommitsIt_data();
    void leavingTheTargetCommitsIt();
    void typedTargetsStayAsTyped_data();
    void typedTargetsStayAsTyped();
    void pasteIntoOneLineFields_data();
    void pasteIntoOneLineFields();
    void tabMovesThroughTheFields();
    void tabLeavesTheTables();
    void enterOnATableRowChoosesIt();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void tablesShowWholeRowsUnderAlignedHeaders();
    void editorControls_data();
    void editorControls();
};

void TestPageEditor::readProjectShowsPageOne()
{
    EditorFixture f;
    // The record holds line breaks as CR LF while the text widget reports LF. The first music
    // element is the link text and the second the reference, so their order matters.
    f.state.Pages[1] = u"<title>Home</title><note>start</note><text>line one\r\nline two</text>"
                       "<link><linktext>Next</linktext><linkto>002</linkto></link>"
                       "<music>Listen</music><music>M3</music>"_s;
    f.state.Pages[2] = u"<title>Two</title>"_s;
    f.state.Pages[10] = u"<note>only a note</note>"_s;
    f.state.MusicSlots[3] = u"<song>S</song>"_s;
    f.state.MusicSlots[100] = u"<song>T</song>"_s;
    f.open();

    QCOMPARE(f.state.CurrentPage, qint16(1));
    QCOMPARE(f.pageText->toPlainText(), u"line one\nline two"_s);
    QCOMPARE(f.field(u"Text3"_s)->text(), u"Home"_s);
    QCOMPARE(f.field(u"Text4"_s)->text(), u"start"_s);
    QCOMPARE(f.field(u"Text6"_s)->text(), u"Listen"_s);
    QCOMPARE(f.control<QComboBox>(u"Combo2"_s)->currentText(), u"M3"_s);
    QCOMPARE(f.field(u"Text5"_s)->text(), u"Next"_s);
    QCOMPARE(f.control<QComboBox>(u"Combo1"_s)->currentText(), u"002"_s);
    QCOMPARE(f.linkCell(1, 0), u"Next"_s);
    QCOMPARE(f.linkCell(2, 1), QString());
    // Targets list the pages that have a record, then the music slots that have one. Page numbers
    // are padded to three digits, music numbers are not: page 10 gives 010 and slot 100 gives
    // M100. Page 10 is listed although it has only a note.
    QCOMPARE(f.items(u"Combo1"_s), (QStringList{u"001"_s, u"002"_s, u"010"_s, u"M3"_s, u"M100"_s}));
    QCOMPARE(f.items(u"Combo2"_s), (QStringList{u"M3"_s, u"M100"_s}));

    PagesTableModel *pages = f.editor->pagesModel();
    QCOMPARE(pages->index(9, 0).data().toString(), u"010"_s);
    QCOMPARE(pages->index(9, 2).data().toString(), u"only a note"_s);
    QCOMPARE(f.pageColour(10), lightYellow);
    QCOMPARE(f.pageColour(3), QColor(Qt::white));
    QCOMPARE(pages->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"Page"_s);
    QCOMPARE(f.editor->pagesTableRow(), 1);
    QCOMPARE(f.state.CurrentLink, qint16(1));
}

// Loading and saving must be exact inverses for a record already in stored form. This one has the
// delicate parts: a blank line inside the text, a link with empty text, and a target page that has
// no record.
void TestPageEditor::unchangedPageSavesTheSameRecord()
{
    EditorFixture f;
    const QString record = u"<title>T</title><note>N</note><text>a\r\n\r\nb</text><link><linktext>x</linktext>"
                           "<linkto>002</linkto><linktext></linktext><linkto>M1</linkto></link>"
                           "<music>Listen</music><music>M1</music>"_s;
    f.state.Pages[1] = record;
    f.open();
    f.editor->SavePage();
    QCOMPARE(f.state.Pages[1], record);
}

void TestPageEditor::savedFieldsAreTrimmed()
{
    EditorFixture f;
    f.open();
    QTest::keyClicks(f.field(u"Text3"_s), u"  Hello  "_s);
    QTest::keyClicks(f.field(u"Text6"_s), u"Listen"_s);
    // The music reference is stored in capitals and without the trailing space, so "m3 " becomes
    // M3. Link targets keep their case, as targetsThroughTheLinkFields() shows with m7.
    QTest::keyClicks(f.control<QComboBox>(u"Combo2"_s)->lineEdit(), u"m3 "_s);
    f.pageText->setFocus();
    QTest::keyClick(f.pageText, Qt::Key_Return);
    QApplication::clipboard()->setText(u"\tText "_s);  // Tab moves on, so the tab comes by paste
    QTest::keyClick(f.pageText, Qt::Key_V, Qt::ControlModifier);
    f.editor->SavePage();
    // The title loses spaces at both ends, but the page text only at its end: the leading line
    // break and tab are content and stay. Empty fields leave no element behind, so there is no
    // note or link here.
    QCOMPARE(f.state.Pages[1],
             u"<title>Hello</title><text>\r\n\tText</text><music>Listen</music><music>M3</music>"_s);
}

void TestPageEditor::emptyFieldsMakeNoPage()
{
    EditorFixture f;
    f.state.Pages[1] = u"<title>Gone</title><link><linktext>a</linktext><linkto>002</linkto></link>"_s;
    f.state.Pages[2] = u"<title>Two</title>"_s;
    f.open();
    f.field(u"Text3"_s)->clear();
    f.clickLink(1);
    // Removes the only link, so that with the title cleared nothing is left that would justify a
    // record.
    f.editor->EditLinkDelete();
    f.control<QComboBox>(u"Combo2"_s)->setEditText(u"M3"_s);  // a music reference alone stores nothing
    // Choosing another page saves the one being left. Page 1 then ends up with an empty record,
    // and with it go its colour, its title in the table and its entry in the target list.
    f.clickPage(2);
    QCOMPARE(f.state.Pages[1], QString());
    QCOMPARE(f.pageColour(1), QColor(Qt::white));
    QCOMPARE(f.editor->pagesModel()->title(1), QString());
    QCOMPARE(f.items(u"Combo1"_s), QStringList{u"002"_s});
}

void TestPageEditor::targetsThroughTheLinkFields()
{
    EditorFixture f;
    f.state.Pages[2] = u"<title>Two</title>"_s;
    f.open();
    const QStringList typed = {u"5"_s, u"M7"_s, u"m7"_s, u"abc"_s, u"2.5"_s, u"3.5"_s, u"1000"_s};
    for (int i = 0; i < typed.size(); ++i)
        f.typeLink(i + 1, u"L%1"_s.arg(i + 1), typed[i]);
    QCOMPARE(f.linkCell(1, 1), u"5"_s);  // as typed until the page is saved

    // Leaving the page saves it and coming back reloads it, so the cells now show the stored form
    // of each target.
    f.clickPage(2);
    f.clickPage(1);
    // Numbers are rounded and padded to three digits: 5 gives 005, and a half goes to the even
    // neighbour, so 2.5 gives 002 while 3.5 gives 004. Text that is no number gives 000. Padding
    // never cuts, so 1000 keeps four digits, and music references pass through unchanged.
    const QStringList stored = {u"005"_s, u"M7"_s, u"m7"_s, u"000"_s, u"002"_s, u"004"_s, u"1000"_s};
    for (int i = 0; i < stored.size(); ++i) {
        QCOMPARE(f.linkCell(i + 1, 0), u"L%1"_s.arg(i + 1));
        QCOMPARE(f.linkCell(i + 1, 1), stored[i]);
    }
}

// The target alone decides whether a row is kept. Row 2 has text but no target and goes; row 4 has
// a target but no text and stays. The rest close up, so rows 3 and 4 come back as 2 and 3.
void TestPageEditor::rowsWithoutTargetAreDropped()
{
    EditorFixture f;
    f.open();
    f.typeLink(1, u"one"_s, u"1"_s);
    f.typeLink(2, u"two"_s, QString());
    f.typeLink(3, u"three"_s, u"3"_s);
    f.typeLink(4, QString(), u"4"_s);
    f.clickPage(1);  // clicking the current page saves and reloads it
    QCOMPARE(f.linkCell(2, 0), u"three"_s);
    QCOMPARE(f.linkCell(2, 1), u"003"_s);
    QCOMPARE(f.linkCell(3, 1), u"004"_s);
    QVERIFY(f.state.Pages[1].contains(u"<linktext></linktext><linkto>004</linkto>"_s));
    QCOMPARE(f.state.CurrentLink, qint16(1));
}

void TestPageEditor::colourFollowsTheStoredRecord()
{
    EditorFixture f;
    f.state.Pages[1] = u"<title>One</title>"_s;
    f.open();
    f.clickPage(5);
    QLineEdit *title = f.field(u"Text3"_s);
    title->setFocus();
    QTest::keyClicks(title, u"Fifth"_s);
    // Enter puts the title into the table at once but does not store the page. The colour depends
    // on the record, so page 5 stays white until the click on page 1 saves it.
    QTest::keyClick(title, Qt::Key_Return);
    QCOMPARE(f.editor->pagesModel()->title(5), u"Fifth"_s);
    QCOMPARE(f.pageColour(5), QColor(Qt::white));

    f.clickPage(1);
    QCOMPARE(f.pageColour(5), lightYellow);
    QCOMPARE(f.state.Pages[5], u"<title>Fifth</title>"_s);
    QCOMPARE(f.editor->pagesTableRow(), 1);
    QCOMPARE(f.state.CurrentPage, qint16(1));
}

void TestPageEditor::clickingALinkCommitsTheFieldsFirst()
{
    EditorFixture f;
    f.state.Pages[1] = u"<link><linktext>a</linktext><linkto>001</linkto><linktext>b</linktext>"
                       "<linkto>002</linkto></link>"_s;
    f.open();
    QLineEdit *linkText = f.field(u"Text5"_s);
    linkText->setFocus();
    linkText->setText(u"changed"_s);  // not committed: no Enter yet
    // The editor has to write the fields to row 1 before it loads row 2 into them. In the other
    // order "changed" would be lost or land in the wrong row.
    f.clickLink(2);
    QCOMPARE(f.linkCell(1, 0), u"changed"_s);
    QCOMPARE(linkText->text(), u"b"_s);
    QCOMPARE(f.control<QComboBox>(u"Combo1"_s)->currentText(), u"002"_s);
    QCOMPARE(f.state.CurrentLink, qint16(2));
    QCOMPARE(f.editor->linksTableRow(), 2);
}

void TestPageEditor::linkCommands()
{
    EditorFixture f;
    f.state.Pages[1] = u"<link><linktext>a</linktext><linkto>001</linkto><linktext>b</linktext><linkto>002</linkto>"
                       "<linktext>c</linktext><linkto>003</linkto></link>"_s;
    f.open();

    f.clickLink(2);
    // Link commands save by themselves: the record is checked next without any SavePage(). The
    // selection goes back to row 1.
    f.editor->EditLinkDelete();
    QCOMPARE(f.state.Pages[1], u"<link><linktext>a</linktext><linkto>001</linkto><linktext>c</linktext>"
                               "<linkto>003</linkto></link>"_s);
    QCOMPARE(f.linkCell(2, 0), u"c"_s);
    QCOMPARE(f.editor->linksTableRow(), 1);

    f.clickLink(2);
    // Swaps row 2 with the one above, turning a, c into c, a. The current link is then row 1,
    // where c now stands.
    f.editor->EditLinkUp();
    QCOMPARE(f.linkCell(1, 0), u"c"_s);
    QCOMPARE(f.linkCell(2, 0), u"a"_s);
    QCOMPARE(f.editor->linksTableRow(), 1);
    QCOMPARE(f.state.CurrentLink, qint16(1));

    f.clickLink(2);
    f.editor->EditLinkDown();  // row 3 is empty: the link stays in row 2 once empty rows are dropped
    QCOMPARE(f.linkCell(2, 0), u"a"_s);
    QCOMPARE(f.linkCell(3, 0), QString());

    // Uncommitted text in the link fields is replaced by the reload.
    f.clickLink(1);
    // The rows are c, a at this point. Clicking row 2 commits "typed" over c, and EditLinkUp then
    // swaps the two, which leaves a, typed.
    f.field(u"Text5"_s)->setText(u"typed"_s);
    f.clickLink(2);
    f.editor->EditLinkUp();
    QCOMPARE(f.linkCell(1, 0), u"a"_s);
    QCOMPARE(f.linkCell(2, 0), u"typed"_s);
}

void TestPageEditor::linkCommandsAtTheEnds()
{
    EditorFixture f;
    f.state.Pages[1] = u"<title>T</title><link><linktext>a</linktext><linkto>001</linkto></link>"_s;
    f.open();
    // Serves as a probe: a save would carry this title into the record and a reload would wipe it
    // from the field. Neither happens, so the commands at both ends really do nothing, and
    // clicking a link row does not save the page either.
    f.field(u"Text3"_s)->setText(u"uncommitted"_s);
    f.clickLink(1);
    f.editor->EditLinkUp();  // row 1: nothing at all happens, the page is not even saved
    QCOMPARE(f.state.Pages[1], u"<title>T</title><link><linktext>a</linktext><linkto>001</linkto></link>"_s);
    // Row 49 is the last row of the table, so there is nowhere further down to move.
    f.clickLink(49);
    f.editor->EditLinkDown();
    QCOMPARE(f.state.Pages[1], u"<title>T</title><link><linktext>a</linktext><linkto>001</linkto></link>"_s);
    QCOMPARE(f.field(u"Text3"_s)->text(), u"uncommitted"_s);
}

// After a plain SavePage() the table reports row 1, yet the fields still belong to link 2. The
// Enter below must therefore write to row 2; following the table's row instead would overwrite
// link a.
void TestPageEditor::saveWithoutReloadKeepsTheLinkSelection()
{
    EditorFixture f;
    f.state.Pages[1] = u"<link><linktext>a</linktext><linkto>001</linkto><linktext>b</linktext>"
                       "<linkto>002</linkto></link>"_s;
    f.open();
    f.clickLink(2);
    f.editor->SavePage();
    QCOMPARE(f.editor->linksTableRow(), 1);
    QCOMPARE(f.field(u"Text5"_s)->text(), u"b"_s);
    QLineEdit *linkText = f.field(u"Text5"_s);
    linkText->setText(u"still row 2"_s);
    QTest::keyClick(linkText, Qt::Key_Return);
    QCOMPARE(f.linkCell(2, 0), u"still row 2"_s);
    QCOMPARE(f.linkCell(1, 0), u"a"_s);
}

void TestPageEditor::moreThan49LinksAreKept()
{
    EditorFixture f;
    QString entries;
    // Builds three links more than the table's 49 rows can show, with targets padded as in a
    // stored record, such as 052.
    for (int i = 1; i <= 52; ++i)
        entries += u"<linktext>L%1</linktext><linkto>%2</linkto>"_s.arg(i).arg(i, 3, 10, QChar(u'0'));
    f.state.Pages[1] = u"<link>"_s + entries + u"</link>"_s;
    f.open();
    QCOMPARE(f.linkCell(49, 0), u"L49"_s);
    f.clickLink(1);
    // The command rewrites the whole record, so it must carry along the links that have no row.
    // Once L1 is gone, L50 moves up into row 49 and L52 still ends the record.
    f.editor->EditLinkDelete();
    QVERIFY(!f.state.Pages[1].contains(u"<linktext>L1</linktext>"_s));
    QVERIFY(f.state.Pages[1].endsWith(u"<linktext>L52</linktext><linkto>052</linkto></link>"_s));
    QCOMPARE(f.linkCell(49, 0), u"L50"_s);
}

void TestPageEditor::typingLimitsAndCodePage()
{
    EditorFixture f;
    const QString longTitle(70, u't');
    f.state.Pages[1] = u"<title>"_s + longTitle + u"</title>"_s;
    f.open();

    QLineEdit *title = f.field(u"Text3"_s);
    QCOMPARE(title->text(), longTitle);  // a longer value set by the program stays whole
    title->setFocus();
    title->end(false);
    // The limit holds back typing only, not values already there. 69 characters are still too
    // many, so the x typed next is refused.
    QTest::keyClick(title, Qt::Key_Backspace);
    QCOMPARE(title->text().size(), 69);  // it may shrink
    QTest::keyClicks(title, u"x"_s);
    QCOMPARE(title->text().size(), 69);  // but not grow by typing

    QLineEdit *note = f.field(u"Text4"_s);
    // 65 characters are typed and the last five are refused.
    QTest::keyClicks(note, QString(65, u'n'));
    QCOMPARE(note->text().size(), 60);

    QLineEdit *musicText = f.field(u"Text6"_s);
    musicText->setFocus();
    // The letter with the accent and the euro sign are both in Windows-1252, and the euro sign is
    // not in Latin-1. The Chinese character is in neither; it is left out and named in the tooltip
    // instead.
    typeCharacters(musicText, u"caf\u00e9 \u4e2d\u20ac"_s);
    QCOMPARE(musicText->text(), u"caf\u00e9 \u20ac"_s);
    QVERIFY(QToolTip::text().contains(u"\u4e2d"_s));

    f.pageText->setFocus();
    typeCharacters(f.pageText, u"\u00fc\u4e2d"_s);
    QCOMPARE(f.pageText->toPlainText(), u"\u00fc"_s);
    f.pageText->clear();
    // Pasting drops just the refused character, not the whole text, so the spaces on both sides of
    // it remain and stand together. The tooltip must now name the omega, so the one left from
    // typing cannot satisfy the check.
    QApplication::clipboard()->setText(u"one \u03a9 two"_s);
    f.pageText->paste();
    QCOMPARE(f.pageText->toPlainText(), u"one  two"_s);
    QVERIFY(QToolTip::text().contains(u"\u03a9"_s));
}

// Each row is one way to move the focus off the link target without pressing Enter.
void TestPageEditor::leavingTheTargetCommitsIt_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<bool>("picked");  // the target picked from the drop-down list, not typed

    QTest::newRow("click on the pages table") << u"pages"_s << false;
    QTest::newRow("click on another field") << u"field"_s << false;
    QTest::newRow("click on the links table") << u"links"_s << false;
    QTest::newRow("Tab") << u"tab"_s << false;
    QTest::newRow("picked, then the pages table") << u"pages"_s << true;
}

void TestPageEditor::leavingTheTargetCommitsIt()
{
    QFETCH(QString, leave);
    QFETCH(bool, picked);
    EditorFixture f;
    f.state.Pages[1] = u"<title>One</title><link><linktext>next</linktext><linkto>002</linkto></link>"_s;
    f.state.Pages[2] = u"<title>Two</title>"_s;
    f.state.Pages[3] = u"<title>Three</title>"_s;
    f.open();

    QComboBox *target = f.control<QComboBox>(u"Combo1"_s);
    QTest::mouseClick(target->lineEdit(), Qt::LeftButton);
    // The line edit of an editable combo box hands its focus to the box, so the box is the focus
    // widget. Keys are therefore sent to whatever has the focus, as the application would do it.
    QCOMPARE(QApplication::focusWidget(), target);
    if (picked) {
        target->showPopup();
        QAbstractItemView *list = target->view();
        QTRY_VERIFY(list->isVisible());
        // Pages 1 to 3 have records, so the list starts 001, 002, 003 and index 2 is the last of
        // these.
        const QRect item = list->visualRect(list->model()->index(2, 0));  // "003"
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(target->currentText(), u"003"_s);
    } else {
        // With the old target selected, the typed 3 replaces 002 rather than being added to it.
        target->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), u"3"_s);
    }

    if (leave == u"pages") {
        f.clickPage(2);
    } else if (leave == u"field") {
        QTest::mouseClick(f.field(u"Text3"_s), Qt::LeftButton);
    } else if (leave == u"links") {
        f.clickLink(4);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.field(u"Text3"_s));
    }
    // Saves page 1 for the ways that stayed on it. For "pages" the page has been left already and
    // page 2 is merely chosen again.
    f.clickPage(2);
    QCOMPARE(f.state.Pages[1],
             u"<title>One</title><link><linktext>next</linktext><linkto>003</linkto></link>"_s);
}

void TestPageEditor::typedTargetsStayAsTyped_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");

    // Most of these are the beginning of an item in the list, which a completing combo box would
    // fill in: 1 and 10 lead to 100, 12 to 120, 7 to 750, 02 to 020, M2 to M20. m7 differs from
    // the item M7 only in case.
    for (const QString &typed : {u"1"_s, u"7"_s, u"10"_s, u"12"_s, u"0"_s, u"02"_s, u"m7"_s, u"M2"_s})
        QTest::addRow("Combo1 %s", qPrintable(typed)) << u"Combo1"_s << typed;
    QTest::newRow("Combo2 M2") << u"Combo2"_s << u"M2"_s;
    QTest::newRow("Combo2 m7") << u"Combo2"_s << u"m7"_s;
}

void TestPageEditor::typedTargetsStayAsTyped()
{
    QFETCH(QString, list);
    QFETCH(QString, typed);
    EditorFixture f;
    // With the loop below this makes 25 pages, 4 here and 21 from 100 to 120. Together with the
    // two songs Combo1 has 27 items, and Combo2 has the songs alone.
    for (int page : {1, 20, 123, 750})
        f.state.Pages[page] = u"<title>P</title>"_s;
    for (int page = 100; page <= 120; ++page)
        f.state.Pages[page] = u"<title>P</title>"_s;
    f.state.MusicSlots[7] = u"<song>Seven</song>"_s;
    f.state.MusicSlots[20] = u"<song>Twenty</song>"_s;
    f.open();

    QComboBox *combo = f.control<QComboBox>(list);
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(combo->currentText(), typed);  // nothing completed
    // By default an editable QComboBox adds the entered text to its list on Enter, hence the check
    // of the count at the end.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(combo->currentText(), typed);  // no item picked, whatever its case
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(combo->currentText(), typed);
    if (list == u"Combo1")
        QCOMPARE(f.linkCell(1, 1), typed);
    QCOMPARE(combo->count(), list == u"Combo1" ? 27 : 2);  // nothing added
}

void TestPageEditor::pasteIntoOneLineFields_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : {u"Text3"_s, u"Text4"_s, u"Text5"_s, u"Text6"_s, u"Combo1"_s, u"Combo2"_s})
        QTest::newRow(qPrintable(name)) << name;
}

void TestPageEditor::pasteIntoOneLineFields()
{
    QFETCH(QString, name);
    EditorFixture f;
    f.open();
    QWidget *control = f.control<QWidget>(name);
    auto *combo = qobject_cast<QComboBox *>(control);
    // Some names are plain line edits and others combo boxes, so the field to look at is found
    // either directly or inside the box.
    QLineEdit *field = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(control);
    QTest::mouseClick(field, Qt::LeftButton);
    QApplication::clipboard()->setText(u"Walk\r\nTour"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    // The CR LF pair becomes one space, not two, and the text after the line break is kept.
    QCOMPARE(field->text(), u"Walk Tour"_s);
}

void TestPageEditor::tabMovesThroughTheFields()
{
    EditorFixture f;
    f.open();
    QTest::mouseClick(f.pageText->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.pageText);
    QTest::keyClicks(f.pageText, u"ab"_s);
    // Starts from the page text. As many steps back as there are names must lead to it again.
    const QStringList order = {u"Text6"_s, u"Combo2"_s, u"Text5"_s, u"Combo1"_s, u"Text3"_s, u"Text4"_s};
    for (const QString &name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    QCOMPARE(f.pageText->toPlainText(), u"ab"_s);  // no tab typed
    for (int back = 0; back < order.size(); ++back)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.pageText);
}

// Covers the part of the Tab circle that tabMovesThroughTheFields() leaves out: from the note to
// the pages table, the links table and back to the page text.
void TestPageEditor::tabLeavesTheTables()
{
    EditorFixture f;
    f.open();
    QTableView *pages = f.editor->pagesTable();
    QTableView *links = f.editor->linksTable();
    QTest::mouseClick(f.field(u"Text4"_s), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pages);
    // A table view normally uses Tab to walk through its cells, which would trap the focus and
    // move the current row. Hence the row checks beside the focus checks.
    QTest::keyClick(pages, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), links);
    QCOMPARE(f.editor->pagesTableRow(), 1);  // Tab moved no row
    QTest::keyClick(links, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.pageText);
    QTest::keyClick(f.pageText, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), links);
    QCOMPARE(f.editor->linksTableRow(), 1);
    QTest::keyClick(links, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), pages);
}

void TestPageEditor::enterOnATableRowChoosesIt()
{
    EditorFixture f;
    f.state.Pages[1] = u"<title>One</title><link><linktext>first</linktext><linkto>002</linkto>"
                       "<linktext>second</linktext><linkto>003</linkto></link>"_s;
    f.state.Pages[2] = u"<title>Two</title>"_s;
    f.state.Pages[3] = u"<title>Three</title>"_s;
    f.open();
    QLineEdit *note = f.field(u"Text4"_s);
    QTest::mouseClick(note, Qt::LeftButton);
    QTest::keyClicks(note, u"mine"_s);

    QTest::keyClick(note, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.editor->linksTable());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Enter does what a click on the row does, and also moves the focus to the link text, ready
    // for typing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(f.field(u"Text5"_s)->text(), u"second"_s);
    QCOMPARE(QApplication::focusWidget(), f.field(u"Text5"_s));
    QCOMPARE(f.state.CurrentLink, 2);

    QTest::mouseClick(note, Qt::LeftButton);
    QTest::keyClick(note, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.editor->pagesTable());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(f.field(u"Text3"_s)->text(), u"One"_s);  // the arrows only move the highlight
    // The Enter key of the number pad has a key code of its own, Key_Enter instead of Key_Return,
    // so both need handling. Two steps down from page 1 make it page 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.state.CurrentPage, 3);
    QCOMPARE(f.field(u"Text3"_s)->text(), u"Three"_s);
    // The note was typed but never committed with Enter; choosing page 3 saved page 1 with it.
    QVERIFY(f.state.Pages[1].contains(u"<note>mine</note>"_s));
}

// Two labels read "Link" and two read "To", so each row goes by object name to tell the music pair
// from the page link pair.
void TestPageEditor::labelsNameTheirFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");

    QTest::newRow("Title") << u"Label1(0)"_s << u"Text3"_s << u"Title"_s;
    QTest::newRow("Note") << u"Label1(2)"_s << u"Text4"_s << u"Note"_s;
    QTest::newRow("music Link") << u"Label4"_s << u"Text6"_s << u"Link"_s;
    QTest::newRow("music To") << u"Label5"_s << u"Combo2"_s << u"To"_s;
    QTest::newRow("Link") << u"Label1(3)"_s << u"Text5"_s << u"Link"_s;
    QTest::newRow("To") << u"Label1(1)"_s << u"Combo1"_s << u"To"_s;
}

void TestPageEditor::labelsNameTheirFields()
{
    QFETCH(QString, label);
    QFETCH(QString, field);
    QFETCH(QString, name);
    EditorFixture f;
    f.open();
    QWidget *control = f.control<QWidget>(field);
    QCOMPARE(f.control<QLabel>(label)->buddy(), control);
    // This is the name a screen reader announces. Qt can take it from the label whose buddy the
    // field is, so a lost buddy would leave the field unnamed.
    QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name), name);
}

void TestPageEditor::tablesShowWholeRowsUnderAlignedHeaders()
{
    EditorFixture f;
    f.open();
    for (QTableView *table : {static_cast<QTableView *>(f.editor->pagesTable()),
                              static_cast<QTableView *>(f.editor->linksTable())}) {
        const int row = table->verticalHeader()->defaultSectionSize();
        // A height that is a whole multiple of the row height means no row is cut off at the
        // bottom edge.
        QVERIFY2(table->viewport()->height() % row == 0, qPrintable(table->objectName()));
        QVERIFY(table->viewport()->height() >= 5 * row);
    }
    // The pages table ends where its header was drawn to end, clear of the window's edge.
    QVERIFY(f.editor->pagesTable()->geometry().right() < 653);

    // The header's alignment may carry vertical flags as well; the mask leaves just the horizontal
    // part to compare.
    const auto alignment = [](QTableView *table, int column) {
        return Qt::Alignment(table->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt())
               & Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(alignment(f.editor->pagesTable(), 0), Qt::AlignHCenter);
    QCOMPARE(alignment(f.editor->pagesTable(), 1), Qt::AlignLeft);
    QCOMPARE(alignment(f.editor->linksTable(), 0), Qt::AlignLeft);
    QCOMPARE(alignment(f.editor->linksTable(), 1), Qt::AlignHCenter);
}

void TestPageEditor::editorControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("tooltip");

    // Geometry is relative to the control's parent. Tooltips are compared whole, including the
    // space at either end.
    QTest::newRow("Text6") << u"Text6"_s << QRect(448, 96, 121, 21) << u" The text that is linked "_s;
    QTest::newRow("Combo2") << u"Combo2"_s << QRect(600, 96, 53, 21) << u" Music link "_s;
    QTest::newRow("Text5") << u"Text5"_s << QRect(452, 163, 141, 19) << u" The text that is linked "_s;
    QTest::newRow("Combo1") << u"Combo1"_s << QRect(624, 163, 53, 21) << u" Page or music "_s;
    QTest::newRow("Text3") << u"Text3"_s << QRect(112, 374, 185, 21)
                           << u" iPod displays page titles instead of filenames "_s;
    QTest::newRow("Text4") << u"Text4"_s << QRect(348, 374, 285, 21) << u" Notes are not published "_s;
    QTest::newRow("Label1(0)") << u"Label1(0)"_s << QRect(68, 377, 41, 17) << QString();
}

void TestPageEditor::editorControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, tooltip);
    EditorFixture f;
    f.open();
    QWidget *control = f.control<QWidget>(name);
    // Stops the test for this row if the name is not found, before the pointer is used.
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->toolTip(), tooltip);

    // Tab order: page text, music text, music reference, link text, link target, title, note.
    const QStringList fields = {u"Text6"_s, u"Combo2"_s, u"Text5"_s, u"Combo1"_s, u"Text3"_s, u"Text4"_s};
    QStringList order;
    // The focus chain is a ring of all widgets in the window, including those Tab passes over, so
    // only the six names are collected. The loop ends after a full round or once it has six.
    for (QWidget *w = f.pageText->nextInFocusChain(); w != f.pageText && order.size() < fields.size();
         w = w->nextInFocusChain()) {
        if (fields.contains(w->objectName()))
            order << w->objectName();
    }
    QCOMPARE(order, fields);
}

// Supplies main() with an application object. The moc include below is needed because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(TestPageEditor)
#include "tst_pageeditor.moc"
