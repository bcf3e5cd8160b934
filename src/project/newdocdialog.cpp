#include "project/newdocdialog.h"

#include "buildsettings.h"
#include "model/programstate.h"
#include "model/projectfile.h"
#include "platform/widgets/fieldlabel.h"
#include "platform/widgets/typingvalidator.h"
#include "project/defaultpages.h"
#include "platform/messageboxes.h"
#include "project/projectfilequestion.h"
#include "project/projectfiles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

NewDocDialog::NewDocDialog(ProgramState &state, MessageBoxes &messages, QWidget *parent)
    : FileListDialog(u"New project"_s, projectFileList(state), u"Create"_s, parent),
      m_state(state), m_messages(messages)
{
    setObjectName(u"NewDoc"_s);
    auto *nameRow = new QHBoxLayout;
    auto *label = new QLabel(u"Project name:"_s, this);
    label->setObjectName(u"Label2"_s);
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"Text1"_s);
    TypingValidator::install(m_name, ProjectNameLength);
    labelField(label, m_name);
    nameRow->addWidget(label);
    nameRow->addWidget(m_name);
    body()->addLayout(nameRow);

    auto *pages = new QGroupBox(this);
    pages->setObjectName(u"Frame1"_s);
    auto *pagesLayout = new QHBoxLayout(pages);
    m_title = new QCheckBox(u"Title"_s, pages);
    m_title->setObjectName(u"Check1"_s);
    m_contents = new QCheckBox(u"Contents"_s, pages);
    m_contents->setObjectName(u"Check2"_s);
    m_about = new QCheckBox(u"About"_s, pages);
    m_about->setObjectName(u"Check3"_s);
    pagesLayout->addWidget(m_title);
    pagesLayout->addWidget(m_contents);
    pagesLayout->addWidget(m_about);
    body()->addWidget(pages);

    // Create is the default button, so Enter in the name field creates the project.
    connect(actionButton(), &QPushButton::clicked, this, &NewDocDialog::create);
    m_name->setFocus();

    // From here on the old project is gone from memory, whether or not a project is created.
    m_state.ProjectFile.clear();
    m_state.emptyProject();
}

void NewDocDialog::create()
{
    const QString file = projectFileForName(m_name->text());
    if (file.isEmpty() || !mayWriteProjectFile(m_state, m_messages, file))
        return;

    const QStringList pages =
        defaultPages({m_title->isChecked(), m_contents->isChecked(), m_about->isChecked()},
                     QString::fromUtf16(build::webSite));
    m_state.ProjectFile = file;
    for (int i = 0; i < pages.size(); ++i)
        m_state.Pages[FirstPage + i] = pages[i];
    const Result<void> written = SaveDoc(m_state);
    if (!written) {
        // No project is half-open: the user can correct the name and try again.
        m_messages.show(fileProblemMessage(u"The new project could not be created."_s, written.error()));
        m_state.ProjectFile.clear();
        m_state.emptyProject();
        return;
    }
    accept();
}

} // namespace velmora
