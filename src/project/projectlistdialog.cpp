#include "project/projectlistdialog.h"

#include "project/filelistbox.h"
#include "platform/widgets/dialogstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

ProjectListDialog::ProjectListDialog(const QString &caption, const QString &actionCaption,
                                     const QString &programFolder, QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(u" Velmora projects:"_s, this);
    header->setObjectName(u"Label1"_s);
    styleSectionHeader(header);
    layout->addWidget(header);

    m_list = new FileListBox(this);
    m_list->fill(programFolder, u"*.dat"_s);
    layout->addWidget(m_list);

    m_body = new QVBoxLayout;
    layout->addLayout(m_body);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_action = addDialogButton(this, buttons, u"Command1"_s, actionCaption);
    m_action->setDefault(true);
    m_cancel = addDialogButton(this, buttons, u"Command2"_s, u"Cancel"_s);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedDialog(this, caption);
}

} // namespace velmora
