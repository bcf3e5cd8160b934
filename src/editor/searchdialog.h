#pragma once

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace velmora {

struct ProgramState;

// What the Find and Replace dialogs share: the search box, "Match case", Go and Cancel, and the invisible box
// that tells the caller how the dialog ended. Go leaves the search box, trimmed of spaces, in SearchText; an
// empty one ends as cancelled. The caller keeps the dialog between uses, so the boxes keep their values.
class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    // Fills the search box from SearchText and unticks the outcome box; then the caller shows the dialog.
    void prepare();
    // The outcome box, read after the dialog closed: ticked when it was cancelled.
    bool cancelled() const;
    bool matchCase() const;

    void Command1_Click();

    // Cancel, Escape and the close box end as cancelled.
    void reject() override;

protected:
    SearchDialog(ProgramState &state, const QString &caption, const QString &searchLabel, int searchLength,
                 const QString &goToolTip, QWidget *parent);

    // A labelled box under the ones already there, with its typing limit.
    QLineEdit *addBox(const QString &name, const QString &labelName, const QString &label, int maxLength);

private:
    ProgramState &m_state;
    QGridLayout *m_boxes = nullptr;
    QLineEdit *m_search = nullptr;    // Text1
    QCheckBox *m_matchCase = nullptr; // Check1
    QCheckBox *m_cancelled = nullptr; // Check2, never shown
};

} // namespace velmora
