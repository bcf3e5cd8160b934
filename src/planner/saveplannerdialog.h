#pragma once

#include "platform/widgets/filelistdialog.h"

class QLineEdit;

namespace velmora {

class MessageBoxes;
struct ProgramState;

// SavePlanner ("Save Plan"): PlanName becomes the typed name, cleaned, with ".pln"; empty after Cancel.
class SavePlannerDialog : public FileListDialog
{
    Q_OBJECT

public:
    SavePlannerDialog(ProgramState &state, MessageBoxes &messages, QWidget *parent);
    void reject() override;

private:
    void save();
    ProgramState &m_state;
    MessageBoxes &m_messages;
    QLineEdit *m_name;
};

} // namespace velmora
