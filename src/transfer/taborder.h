#pragma once

#include <QList>
#include <QWidget>

namespace velmora {

// Tab moves through widgets in this order (the Qt in use takes only pairs).
inline void chainTabOrder(const QList<QWidget *> &widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

} // namespace velmora
