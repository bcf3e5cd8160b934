#pragma once

#include "platform/widgets/filelistdialog.h"

class QLineEdit;

namespace velmora {

class MessageBoxes;
struct ProgramState;

// SaveAs: writes the project under a new name, which it keeps open.
class SaveAsDialog : public FileListDialog
{
    Q_OBJECT

public:
    SaveAsDialog(ProgramState &state, MessageBoxes &messages, QWidget *parent);

private:
    void save();

    ProgramState &m_state;
    MessageBoxes &m_messages;
    QLineEdit *m_name;
};

} // namespace velmora
