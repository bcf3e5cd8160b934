#include "platform/widgets/filelistdialog.h"

#include "platform/widgets/filelistbox.h"
#include "platform/widgets/dialogstyle.h"
#include "platform/widgets/fieldlabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

FileListDialog::FileListDialog(const QString &caption, const FileListSpec &files, const QString &actionCaption,
                               QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_header = new QLabel(files.header, this);
    m_header->setObjectName(u"Label1"_s);
    styleSectionHeader(m_header);
    layout->addWidget(m_header);

    m_list = new FileListBox(this);
    m_list->fill(files.folder, files.pattern);
    labelField(m_header, m_list);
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
