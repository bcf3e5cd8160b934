#include "editor/findform.h"
#include "editor/replaceform.h"
#include "model/programstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

namespace {

std::unique_ptr<SearchDialog> makeDialog(const QString &kind, ProgramState &state)
{
    if (kind == u"Find"_s)
        return std::make_unique<FindForm>(state, nullptr);
    return std::make_unique<ReplaceForm>(state, nullptr);
}

void showActive(QWidget *dialog)
{
    dialog->show();
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// Types characters as a keyboard layout or an input method delivers them, also those without a key code.
void typeCharacters(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

} // namespace

class TestSearchDialogs : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void outcome_data();
    void outcome();
    void replaceTabOrder();
};

void TestSearchDialogs::controls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("searchLabel");
    QTest::addColumn<int>("searchLength");
    QTest::addColumn<QString>("goTip");

    QTest::newRow("Find") << u"Find"_s << u"Find what:"_s << 30 << u" Start searching "_s;
    QTest::newRow("Replace") << u"Replace"_s << u"Replace what:"_s << 50 << u" Find and replace text "_s;
}

void TestSearchDialogs::controls()
{
    QFETCH(QString, kind);
    QFETCH(QString, searchLabel);
    QFETCH(int, searchLength);
    QFETCH(QString, goTip);

    ProgramState state{QString()};
    const std::unique_ptr<SearchDialog> dialog = makeDialog(kind, state);
    dialog->prepare();
    showActive(dialog.get());
    QCOMPARE(dialog->objectName(), kind + u"Form"_s);
    QCOMPARE(dialog->windowTitle(), kind);

    // Each box: its label as buddy, its typing limit, and no character that the page files cannot hold.
    QList<std::pair<QString, QString>> boxes{{u"Text1"_s, searchLabel}};
    if (kind == u"Replace"_s)
        boxes.append({u"Text2"_s, u"Replace with:"_s});
    for (const auto &[name, caption] : boxes) {
        auto *box = dialog->findChild<QLineEdit *>(name);
        QVERIFY2(box, qPrintable(name));
        QVERIFY(box->text().isEmpty());
        QLabel *label = nullptr;
        for (QLabel *candidate : dialog->findChildren<QLabel *>())
            if (candidate->buddy() == box)
                label = candidate;
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        box->setFocus();
        QTest::keyClicks(box, QString(searchLength + 10, u'x'));
        QCOMPARE(box->text().size(), searchLength);
        box->clear();
        typeCharacters(box, u"caf\u00e9 \u4e2d\u20ac"_s);
        QCOMPARE(box->text(), u"caf\u00e9 \u20ac"_s);
    }

    // A longer search string, confirmed in the other dialog, is shown whole: the limit holds for typing only.
    state.SearchText = QString(searchLength + 15, u'y');
    dialog->prepare();
    QCOMPARE(dialog->findChild<QLineEdit *>(u"Text1"_s)->text(), state.SearchText);

    auto *matchCase = dialog->findChild<QCheckBox *>(u"Check1"_s);
    QCOMPARE(matchCase->text(), u"Match case"_s);
    QVERIFY(!matchCase->isChecked());
    auto *outcome = dialog->findChild<QCheckBox *>(u"Check2"_s);
    QCOMPARE(outcome->text(), u"Ticked if Cancel clicked"_s);
    QVERIFY(!outcome->isVisible());
    auto *go = dialog->findChild<QPushButton *>(u"Command1"_s);
    QCOMPARE(go->text(), u"Go"_s);
    QCOMPARE(go->toolTip(), goTip);
    QCOMPARE(dialog->findChild<QPushButton *>(u"Command2"_s)->text(), u"Cancel"_s);
}

void TestSearchDialogs::outcome_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");  // Go, Enter, Cancel, Escape, close
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("searchText");

    for (const QString &kind : {u"Find"_s, u"Replace"_s}) {
        const auto row = [&kind](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(kind + u": "_s + QLatin1StringView(name)));
        };
        row("Go keeps the string trimmed of spaces") << kind << u"  walk  "_s << u"Go"_s << false << u"walk"_s;
        row("Enter in the box is Go") << kind << u"walk"_s << u"Enter"_s << false << u"walk"_s;
        row("only spaces end as cancelled, with no search string") << kind << u"   "_s << u"Go"_s << true << QString();
        row("Cancel keeps the old search string") << kind << u"walk"_s << u"Cancel"_s << true << u"old"_s;
        row("Escape cancels") << kind << u"walk"_s << u"Escape"_s << true << u"old"_s;
        row("the close box cancels") << kind << u"walk"_s << u"close"_s << true << u"old"_s;
    }
}

void TestSearchDialogs::outcome()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(bool, cancelled);
    QFETCH(QString, searchText);

    ProgramState state{QString()};
    state.SearchText = u"old"_s;
    const std::unique_ptr<SearchDialog> dialog = makeDialog(kind, state);
    // A previous use ended as cancelled: the next prepare unticks the outcome box.
    dialog->findChild<QCheckBox *>(u"Check2"_s)->setChecked(true);
    dialog->prepare();
    showActive(dialog.get());
    auto *box = dialog->findChild<QLineEdit *>(u"Text1"_s);
    QCOMPARE(box->text(), u"old"_s);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, typed);  // replaces the selected old string

    if (action == u"Go"_s)
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
    else if (action == u"Enter"_s)
        QTest::keyClick(box, Qt::Key_Return);
    else if (action == u"Cancel"_s)
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    else if (action == u"Escape"_s)
        QTest::keyClick(box, Qt::Key_Escape);
    else
        dialog->close();

    QVERIFY(dialog->isHidden());
    QCOMPARE(dialog->cancelled(), cancelled);
    QCOMPARE(state.SearchText, searchText);
}

void TestSearchDialogs::replaceTabOrder()
{
    ProgramState state{QString()};
    ReplaceForm dialog(state, nullptr);
    dialog.prepare();
    showActive(&dialog);
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(order, (QStringList{u"Text1"_s, u"Text2"_s, u"Check1"_s, u"Command1"_s, u"Command2"_s}));
}

QTEST_MAIN(TestSearchDialogs)
#include "tst_searchdialogs.moc"
