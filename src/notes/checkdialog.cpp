#include "notes/checkdialog.h"

#include "model/programstate.h"
#include "notes/projectcheck.h"
#include "platform/widgets/dialogstyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

CheckDialog::CheckDialog(const ProgramState &state, QWidget *parent)
    : QDialog(parent), m_state(state)
{
    setObjectName(u"Check"_s);
    auto *layout = new QVBoxLayout(this);

    // The same options as Publish, since both change the bytes of every page.
    auto *options = new QHBoxLayout;
    m_backgroundMusic = new QCheckBox(u"Background music"_s, this);
    m_backgroundMusic->setObjectName(u"Check2"_s);
    m_backgroundMusic->setChecked(true);
    m_notesMenuLink = new QCheckBox(u"Add Notes menu link"_s, this);
    m_notesMenuLink->setObjectName(u"Check1"_s);
    options->addWidget(m_backgroundMusic);
    options->addWidget(m_notesMenuLink);
    options->addStretch();
    layout->addLayout(options);

    m_summary = new QLabel(this);
    m_summary->setObjectName(u"Label1"_s);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    m_findings = new QListWidget(this);
    m_findings->setObjectName(u"List1"_s);
    m_findings->setAccessibleName(u"Findings"_s);
    m_findings->setWordWrap(true);
    m_findings->setMinimumSize(620, 300);
    m_summary->setBuddy(m_findings);
    layout->addWidget(m_findings);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *close = addDialogButton(this, buttons, u"Command1"_s, u"Close"_s);
    layout->addLayout(buttons);

    connect(m_backgroundMusic, &QCheckBox::toggled, this, &CheckDialog::runCheck);
    connect(m_notesMenuLink, &QCheckBox::toggled, this, &CheckDialog::runCheck);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click, or Enter on the current row.
    connect(m_findings, &QListWidget::activated, this, [this](const QModelIndex &index) {
        const int page = index.data(Qt::UserRole).toInt();
        if (page < FirstPage)
            return;  // a slot's or the project name's finding has no page to go to
        m_chosenPage = page;
        accept();
    });

    runCheck();
    makeFixedDialog(this, u"Check project"_s);
    m_findings->setFocus();
}

void CheckDialog::runCheck()
{
    const QList<CheckFinding> findings =
        checkProject(m_state.Pages, m_state.MusicSlots, {m_backgroundMusic->isChecked(), m_notesMenuLink->isChecked()},
                     m_state.projectName());
    m_findings->clear();
    for (const CheckFinding &finding : findings) {
        auto *row = new QListWidgetItem(finding.place() + u": "_s + finding.sentence, m_findings);
        row->setData(Qt::UserRole, finding.page);
    }
    if (findings.isEmpty()) {
        m_summary->setText(u"&Nothing to report: the iPod will show every page whole, as written."_s);
        return;
    }
    m_findings->setCurrentRow(0);
    m_summary->setText((findings.size() == 1 ? u"1 &finding"_s : u"%1 &findings"_s.arg(findings.size()))
                       + u". Double-click a page's finding, or press Enter on it, to go to that page."_s);
}

} // namespace velmora
