#pragma once

#include "platform/widgets/filelistdialog.h"

namespace velmora {

class MessageBoxes;
struct ProgramState;

// DeleteDoc: deletes a project file and its backup, without asking.
class DeleteDocDialog : public FileListDialog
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
