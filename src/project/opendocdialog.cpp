#include "project/opendocdialog.h"

#include "model/programstate.h"
#include "project/filelistbox.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

OpenDocDialog::OpenDocDialog(ProgramState &state, QWidget *parent)
    : ProjectListDialog(u"Open Velmora project"_s, u"Open"_s, state.programFolder, parent), m_state(state)
{
    setObjectName(u"OpenDoc"_s);
    actionButton()->setToolTip(u" Open project "_s);
    connect(actionButton(), &QPushButton::clicked, this, &OpenDocDialog::open);
    connect(projectList(), &QListWidget::itemDoubleClicked, this, &OpenDocDialog::open);
    actionButton()->setFocus();
}

void OpenDocDialog::open()
{
    const QString file = projectList()->selectedFileName();
    if (file.isEmpty())
        return;
    m_state.emptyProject();
    m_state.ProjectFile = file;
    accept();
}

} // namespace velmora
