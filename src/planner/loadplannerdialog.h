#pragma once

#include "platform/widgets/filelistdialog.h"

namespace velmora {

struct ProgramState;

// LoadPlanner ("Load Plan"): PlanName becomes the chosen plan file, or empty when nothing was chosen.
class LoadPlannerDialog : public FileListDialog
{
    Q_OBJECT

public:
    LoadPlannerDialog(ProgramState &state, QWidget *parent);
    void reject() override;

private:
    void openSelected();
    ProgramState &m_state;
};

} // namespace velmora
