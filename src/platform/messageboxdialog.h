#pragma once

#include "platform/messageboxes.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace velmora {

// The least width of a message box whose title bar shows the whole title.
int messageBoxWidthForTitle(const QString &title);

// The message boxes of the running program: modal QMessageBox dialogs over their owner window.
class MessageBoxDialog : public MessageBoxes
{
public:
    explicit MessageBoxDialog(QWidget *owner = nullptr);
    using MessageBoxes::show;
    MessageAnswer show(const Message &message) override;
    void setOwner(QWidget *owner) { m_owner = owner; }

private:
    QPointer<QWidget> m_owner;
};

} // namespace velmora
