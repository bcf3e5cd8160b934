#pragma once

#include "project/projectlistdialog.h"

namespace velmora {

class MessageBoxes;
struct ProgramState;

// DeleteDoc: deletes a project file and its backup, without asking.
class DeleteDocDialog : public ProjectListDialog
{
    Q_OBJECT

public:
    DeleteDocDialog(ProgramState &state, MessageBoxes &messages, QWidget *parent);

private:
    void deleteSelected();

    ProgramState &m_state;
    MessageBoxes &m_messages;
};

} // namespace velmora
