#include "pageops/blockcleardialog.h"
#include "pageops/blockcopydialog.h"
#include "pageops/blockdeletedialog.h"
#include "pageops/blockinsertdialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

namespace {

std::unique_ptr<PageNumbersDialog> makeDialog(const QString &name)
{
    if (name == u"BlockCopy")
        return std::make_unique<BlockCopyDialog>();
    if (name == u"BlockClear")
        return std::make_unique<BlockClearDialog>();
    if (name == u"BlockDelete")
        return std::make_unique<BlockDeleteDialog>();
    return std::make_unique<BlockInsertDialog>();
}

QLineEdit *field(QDialog &dialog, const QString &name)
{
    return dialog.findChild<QLineEdit *>(name);
}

QPushButton *button(QDialog &dialog, const QString &name)
{
    return dialog.findChild<QPushButton *>(name);
}

// Shows the dialog as the commands do, without blocking the test.
void open(PageNumbersDialog &dialog)
{
    dialog.prepare();
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
}

// Replaces a field's text by typing, as a user does after tabbing into it.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

const QStringList DialogNames = {u"BlockCopy"_s, u"BlockClear"_s, u"BlockDelete"_s, u"BlockInsert"_s};

} // namespace

class TestBlockDialogs : public QObject
{
    Q_OBJECT

private slots:
    void faces_data();
    void faces();
    void keyboard_data();
    void keyboard();
    void confirm_data();
    void confirm();
    void closeBoxIsCancel();
};

void TestBlockDialogs::faces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QStringList>("fields");  // label, initial text, tooltip; three entries a field
    QTest::addColumn<QStringList>("confirm");  // caption, tooltip
    QTest::addColumn<bool>("flag");

    const QString tip = u" Enter a value from 001 to 999 "_s;
    QTest::newRow("BlockCopy") << u"BlockCopy"_s << u"Block copy"_s
                               << u"Copy pages from 'Start' to 'End'. Paste pages at 'Copy to'. (Replaces current "
                                  "pages.)"_s
                               << QStringList{u"Start:"_s, u"001"_s, tip, u"End:"_s, u"002"_s, tip, u"Copy to:"_s,
                                              u"010"_s, tip}
                               << QStringList{u"Copy"_s, u" Copy pages "_s} << false;
    QTest::newRow("BlockClear") << u"BlockClear"_s << u"Block clear"_s << u"Clear all pages from 'Start' to 'End'."_s
                                << QStringList{u"Start:"_s, u"001"_s, tip, u"End:"_s, u"002"_s, tip}
                                << QStringList{u"Clear"_s, u" Clear pages "_s} << false;
    QTest::newRow("BlockDelete") << u"BlockDelete"_s << u"Block delete"_s
                                 << u"Delete all pages from 'Start' to 'End'."_s
                                 << QStringList{u"Start:"_s, u"001"_s, tip, u"End:"_s, u"002"_s, tip}
                                 << QStringList{u"Delete"_s, u" Delete pages "_s} << true;
    QTest::newRow("BlockInsert") << u"BlockInsert"_s << u"Block insert"_s << u"Insert up to 50 blank pages"_s
                                 << QStringList{u"Insert at:"_s, u"001"_s, tip, u"Number:"_s, u"002"_s, QString()}
                                 << QStringList{u"Insert"_s, QString()} << true;
}

void TestBlockDialogs::faces()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, explanation);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, confirm);
    QFETCH(bool, flag);

    const std::unique_ptr<PageNumbersDialog> dialog = makeDialog(name);
    open(*dialog);
    QCOMPARE(dialog->objectName(), name);
    QCOMPARE(dialog->windowTitle(), caption);
    QStringList labels;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY2(labels.contains(explanation), qPrintable(labels.join(u'|')));

    for (int i = 0; i < fields.size() / 3; ++i) {
        QLineEdit *edit = field(*dialog, u"Text%1"_s.arg(i + 1));
        QVERIFY(edit);
        QCOMPARE(edit->text(), fields[3 * i + 1]);
        QCOMPARE(edit->toolTip(), fields[3 * i + 2]);
        QCOMPARE(edit->maxLength(), 4);
        // The label is the field's buddy and names it for assistive technology.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(accessible->text(QAccessible::Name), fields[3 * i]);
    }
    QCOMPARE(button(*dialog, u"Command2"_s)->text(), confirm[0]);
    QCOMPARE(button(*dialog, u"Command2"_s)->toolTip(), confirm[1]);
    QCOMPARE(button(*dialog, u"Command1"_s)->text(), u"Cancel"_s);
    QCOMPARE(field(*dialog, u"Text1"_s), QApplication::focusWidget());

    auto *check = dialog->findChild<QCheckBox *>(u"Check1"_s);
    QCOMPARE(check != nullptr, flag);
    if (check) {
        QCOMPARE(check->text(), u"Set if cancel clicked"_s);
        QVERIFY(!check->isVisible());
        QVERIFY(check->isChecked());
    }
}

void TestBlockDialogs::keyboard_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : DialogNames)
        QTest::newRow(qPrintable(name)) << name;
}

void TestBlockDialogs::keyboard()
{
    QFETCH(QString, name);
    const std::unique_ptr<PageNumbersDialog> dialog = makeDialog(name);
    open(*dialog);
    QLineEdit *first = field(*dialog, u"Text1"_s);

    // Typing replaces the selected first value; a field takes four characters.
    QTest::keyClicks(first, u"12345"_s);
    QCOMPARE(first->text(), u"1234"_s);
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field(*dialog, u"Text2"_s));

    // Enter in a field and on the focused buttons presses nothing: the values are valid, yet the dialog stays.
    QTest::keyClicks(field(*dialog, u"Text2"_s), u"5"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    for (const QString &buttonName : {u"Command2"_s, u"Command1"_s}) {
        QPushButton *b = button(*dialog, buttonName);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClick(b, Qt::Key_Enter);
    }
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->cancelled());

    // Escape is Cancel.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(dialog->cancelled());
}

void TestBlockDialogs::confirm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("copy into its own range") << u"BlockCopy"_s << QStringList{u"5"_s, u"2"_s, u"3"_s} << false;
    QTest::newRow("copy 5 to 2 at 1") << u"BlockCopy"_s << QStringList{u"5"_s, u"2"_s, u"1"_s} << true;
    QTest::newRow("clear abc") << u"BlockClear"_s << QStringList{u"abc"_s, u"3"_s} << false;
    QTest::newRow("clear 12abc") << u"BlockClear"_s << QStringList{u"12ab"_s, u"3"_s} << true;
    QTest::newRow("delete from 999") << u"BlockDelete"_s << QStringList{u"999"_s, u"999"_s} << false;
    QTest::newRow("delete 998 to 999") << u"BlockDelete"_s << QStringList{u"998"_s, u"999"_s} << true;
    QTest::newRow("insert 51") << u"BlockInsert"_s << QStringList{u"10"_s, u"51"_s} << false;
    QTest::newRow("insert 0") << u"BlockInsert"_s << QStringList{u"10"_s, u"0"_s} << false;
    QTest::newRow("insert 2 at 10") << u"BlockInsert"_s << QStringList{u"10"_s, u"2"_s} << true;
}

void TestBlockDialogs::confirm()
{
    QFETCH(QString, name);
    QFETCH(QStringList, typed);
    QFETCH(bool, accepted);

    const std::unique_ptr<PageNumbersDialog> dialog = makeDialog(name);
    open(*dialog);
    for (int i = 0; i < typed.size(); ++i)
        typeInto(field(*dialog, u"Text%1"_s.arg(i + 1)), typed[i]);
    QTest::mouseClick(button(*dialog, u"Command2"_s), Qt::LeftButton);

    QCOMPARE(dialog->isVisible(), !accepted);
    QCOMPARE(dialog->cancelled(), !accepted);
    // A refused confirm leaves the values as typed.
    for (int i = 0; i < typed.size(); ++i)
        QCOMPARE(field(*dialog, u"Text%1"_s.arg(i + 1))->text(), typed[i]);
    if (!accepted)
        QTest::mouseClick(button(*dialog, u"Command1"_s), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->cancelled() != accepted);

    // Shown again, the dialog starts afresh: flag set, initial texts.
    open(*dialog);
    QVERIFY(dialog->cancelled());
    QCOMPARE(field(*dialog, u"Text1"_s)->text(), u"001"_s);
    QCOMPARE(field(*dialog, u"Text2"_s)->text(), u"002"_s);
    dialog->reject();
}

void TestBlockDialogs::closeBoxIsCancel()
{
    for (const QString &name : {u"BlockDelete"_s, u"BlockInsert"_s}) {
        const std::unique_ptr<PageNumbersDialog> dialog = makeDialog(name);
        open(*dialog);
        typeInto(field(*dialog, u"Text1"_s), u"5"_s);
        QVERIFY(dialog->close());
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->cancelled());
    }
}

QTEST_MAIN(TestBlockDialogs)

#include "tst_blockdialogs.moc"
