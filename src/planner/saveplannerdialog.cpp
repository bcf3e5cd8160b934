#include "planner/saveplannerdialog.h"

#include "model/programstate.h"
#include "planner/planfile.h"
#include "platform/widgets/filelistbox.h"
#include "model/names.h"
#include "platform/widgets/typingvalidator.h"
#include "project/projectfilequestion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

constexpr int PlanNameLength = 30;

} // namespace

SavePlannerDialog::SavePlannerDialog(ProgramState &state, MessageBoxes &messages, QWidget *parent)
    : FileListDialog(u"Save Plan"_s, planFileList(state), u"Save"_s, parent), m_state(state), m_messages(messages)
{
    setObjectName(u"SavePlanner"_s);
    header()->setObjectName(u"Label2"_s);
    fileList()->setSelectionMode(QAbstractItemView::NoSelection);  // shown for information only
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(u"Enter filename:"_s, this);
    label->setObjectName(u"Label1"_s);
    m_name = new QLineEdit(m_state.PlanName.left(m_state.PlanName.size() - 4), this);
    m_name->setObjectName(u"Text1"_s);
    TypingValidator::install(m_name, PlanNameLength);
    label->setBuddy(m_name);
    row->addWidget(label);
    row->addWidget(m_name);
    body()->addLayout(row);
    connect(actionButton(), &QPushButton::clicked, this, &SavePlannerDialog::save);
    m_name->setFocus();
}


void SavePlannerDialog::save()
{
    const QString name = cleanName(m_name->text());
    if (name.isEmpty())
        return;
    const QString file = name + u".pln"_s;
    if (!mayReplaceFile(m_messages, m_state.inProgramFolder(file)))
        return;
    m_state.PlanName = file;
    accept();
}

void SavePlannerDialog::reject()
{
    m_state.PlanName.clear();
    FileListDialog::reject();
}

} // namespace velmora
