#include "project/saveasdialog.h"

#include "model/programstate.h"
#include "model/projectfile.h"
#include "platform/widgets/fieldlabel.h"
#include "platform/widgets/typingvalidator.h"
#include "platform/widgets/filelistbox.h"
#include "platform/messageboxes.h"
#include "project/projectfilequestion.h"
#include "project/projectfiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

SaveAsDialog::SaveAsDialog(ProgramState &state, MessageBoxes &messages, QWidget *parent)
    : FileListDialog(u"Save As"_s, projectFileList(state), u"Save"_s, parent), m_state(state), m_messages(messages)
{
    setObjectName(u"SaveAs"_s);
    fileList()->setSelectionMode(QAbstractItemView::NoSelection);  // shown for information only
    auto *label = new QLabel(u"Enter a new project name:"_s, this);
    label->setObjectName(u"Label2"_s);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"Text1"_s);
    TypingValidator::install(m_name, ProjectNameLength);
    labelField(label, m_name);
    body()->addWidget(label);
    body()->addWidget(m_name);

    connect(actionButton(), &QPushButton::clicked, this, &SaveAsDialog::save);
    m_name->setFocus();
}

void SaveAsDialog::save()
{
    const QString file = projectFileForName(m_name->text());
    if (file.isEmpty() || !mayWriteProjectFile(m_state, m_messages, file))
        return;

    const QString oldFile = m_state.ProjectFile;
    m_state.ProjectFile = file;
    const Result<void> written = SaveDoc(m_state);
    if (!written) {
        m_messages.show(fileProblemMessage(u"The project could not be saved under the new name."_s, written.error()));
        m_state.ProjectFile = oldFile;
        return;
    }
    accept();
}

} // namespace velmora
