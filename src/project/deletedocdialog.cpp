#include "project/deletedocdialog.h"

#include "model/programstate.h"
#include "platform/messageboxes.h"
#include "project/filelistbox.h"
#include "project/projectfiles.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

DeleteDocDialog::DeleteDocDialog(ProgramState &state, MessageBoxes &messages, QWidget *parent)
    : ProjectListDialog(u"Delete Velmora project"_s, u"Delete"_s, state.programFolder, parent),
      m_state(state), m_messages(messages)
{
    setObjectName(u"DeleteDoc"_s);
    connect(actionButton(), &QPushButton::clicked, this, &DeleteDocDialog::deleteSelected);
    connect(projectList(), &QListWidget::itemDoubleClicked, this, &DeleteDocDialog::deleteSelected);
    actionButton()->setFocus();
}

void DeleteDocDialog::deleteSelected()
{
    const QString file = projectList()->selectedFileName();
    if (file.isEmpty())
        return;
    const Result<void> deleted = deleteProjectFile(m_state, file);
    if (!deleted) {
        m_messages.show(fileProblemMessage(u"The project could not be deleted."_s, deleted.error()));
        return;
    }
    accept();
}

} // namespace velmora
