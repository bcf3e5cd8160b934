#pragma once

#include "project/projectlistdialog.h"

namespace velmora {

struct ProgramState;

// OpenDoc: chooses a project file. Open empties the project in memory and leaves the chosen file in
// ProjectFile for the caller to read.
class OpenDocDialog : public ProjectListDialog
{
    Q_OBJECT

public:
    OpenDocDialog(ProgramState &state, QWidget *parent);

private:
    void open();

    ProgramState &m_state;
};

} // namespace velmora
