#include "platform/widgets/editablelist.h"

#include "platform/widgets/typingvalidator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace velmora {

EditableList::EditableList(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The combo box's own handlers of Enter and of the end of editing look the text up among the items and
    // replace it with the item found.
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    TypingValidator::install(lineEdit());
}

void EditableList::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Neither the list's own drop-down nor another window taking the keyboard for a while is leaving it.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    const QWidget *now = QApplication::focusWidget();
    if (now && (now == view() || view()->isAncestorOf(now)))
        return;
    emit left();
}

} // namespace velmora
