#pragma once

#include "editor/searchdialog.h"

namespace velmora {

// FindForm ("Find"): the string that Find and Find Next look for in the page texts.
class FindForm : public SearchDialog
{
    Q_OBJECT

public:
    FindForm(ProgramState &state, QWidget *parent);
};

} // namespace velmora
