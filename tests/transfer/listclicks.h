#pragma once

// Choosing rows and buttons with the mouse, as a user does, in the transfer dialogs' tests.

#include <QAbstractButton>
#include <QAccessible>
#include <QListWidget>
#include <QTest>

namespace velmora::test {

// Clicks the row whose text begins with text; false when the list holds none.
inline bool clickRow(QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (item->text().startsWith(text)) {
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return item->isSelected();
        }
    }
    return false;
}

inline QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// The controls of a window that take keyboard focus but have no accessible name.
inline QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(window) || widget->isWindow())
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(widget->objectName() + QLatin1Char(':') + QLatin1String(widget->metaObject()->className()));
    }
    return unnamed;
}

} // namespace velmora::test
