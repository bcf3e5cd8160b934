#pragma once

#include "platform/widgets/filelistdialog.h"

class QCheckBox;
class QLineEdit;

namespace velmora {

class MessageBoxes;
struct ProgramState;

// NewDoc: names a new project and chooses its default pages. Opening it empties the project in memory;
// Create writes the new project file and leaves its name in ProjectFile.
class NewDocDialog : public FileListDialog
{
    Q_OBJECT

public:
    NewDocDialog(ProgramState &state, MessageBoxes &messages, QWidget *parent);

private:
    void create();

    ProgramState &m_state;
    MessageBoxes &m_messages;
    QLineEdit *m_name;
    QCheckBox *m_title;
    QCheckBox *m_contents;
    QCheckBox *m_about;
};

} // namespace velmora
