#include "pageops/pagenumbersdialog.h"

#include "platform/widgets/dialogstyle.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace velmora {

namespace {

constexpr int FieldLength = 4;

} // namespace

PageNumbersDialog::PageNumbersDialog(const QString &name, const QString &caption, const QString &explanation,
                                     const QList<Field> &fields, const Confirm &confirm, CancelledFlag flag,
                                     QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);

    auto *text = new QLabel(explanation, this);
    text->setObjectName(u"Label%1"_s.arg(fields.size() + 1));
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *form = new QFormLayout;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        auto *label = new QLabel(fields[i].label, this);
        label->setObjectName(u"Label%1"_s.arg(i + 1));
        auto *edit = new QLineEdit(fields[i].initialText, this);
        edit->setObjectName(fields[i].name);
        edit->setMaxLength(FieldLength);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(u"00000"_s) + 12);
        if (fields[i].withToolTip)
            edit->setToolTip(u" Enter a value from 001 to 999 "_s);
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_fields.append(edit);
        m_initialTexts.append(fields[i].initialText);
    }
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *confirmButton = addDialogButton(this, buttons, u"Command2"_s, confirm.caption, confirm.toolTip);
    QPushButton *cancel = addDialogButton(this, buttons, u"Command1"_s, u"Cancel"_s);
    layout->addLayout(buttons);
    connect(confirmButton, &QPushButton::clicked, this, &PageNumbersDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (flag == CancelledFlag::Yes) {
        // Never shown: the flag is the dialog's answer to the command that opened it.
        m_cancelled = new QCheckBox(u"Set if cancel clicked"_s, this);
        m_cancelled->setObjectName(u"Check1"_s);
        m_cancelled->setChecked(true);
        m_cancelled->hide();
    }
    makeFixedDialog(this, caption);
}

QString PageNumbersDialog::fieldText(int index) const
{
    return m_fields.at(index)->text();
}

void PageNumbersDialog::prepare()
{
    setResult(QDialog::Rejected);
    if (m_cancelled)
        m_cancelled->setChecked(true);
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setText(m_initialTexts[i]);
}

bool PageNumbersDialog::cancelled() const
{
    if (m_cancelled)
        return m_cancelled->isChecked();
    return result() != QDialog::Accepted;
}

void PageNumbersDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Typing replaces the first value at once.
    m_fields.first()->setFocus();
    m_fields.first()->selectAll();
}

void PageNumbersDialog::confirm()
{
    if (!valuesAccepted())
        return;
    if (m_cancelled)
        m_cancelled->setChecked(false);
    accept();
}

} // namespace velmora
