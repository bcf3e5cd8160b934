#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;

namespace velmora {

struct ProgramState;

// Check project: lists what the iPod would cut off, show wrongly or fail to follow once the project is
// published with the options ticked. Choosing a page's finding (double-click or Enter) closes the dialog with
// that page, for the caller to go to.
class CheckDialog : public QDialog
{
    Q_OBJECT

public:
    CheckDialog(const ProgramState &state, QWidget *parent);

    // The page of the finding chosen, or 0 when none was.
    int chosenPage() const { return m_chosenPage; }

    QListWidget *findingsList() const { return m_findings; }

private:
    void runCheck();

    const ProgramState &m_state;
    QCheckBox *m_backgroundMusic;
    QCheckBox *m_notesMenuLink;
    QLabel *m_summary;
    QListWidget *m_findings;
    int m_chosenPage = 0;
};

} // namespace velmora
