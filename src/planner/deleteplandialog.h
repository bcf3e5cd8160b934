#pragma once

#include "platform/widgets/filelistdialog.h"

namespace velmora {

class MessageBoxes;
struct ProgramState;

// DeletePlan ("Delete Plan"): deletes the chosen plan file at once; PlanName becomes its name, or empty.
class DeletePlanDialog : public FileListDialog
{
    Q_OBJECT

public:
    DeletePlanDialog(ProgramState &state, MessageBoxes &messages, QWidget *parent);
    void reject() override;

private:
    void deleteSelected();
    ProgramState &m_state;
    MessageBoxes &m_messages;
};

} // namespace velmora
