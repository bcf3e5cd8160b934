#include "editor/toolbarpicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace velmora {

ToolbarPicture::ToolbarPicture(const QString &name, const QPixmap &picture, const QString &toolTip,
                               QWidget *parent)
    : QWidget(parent), m_picture(picture)
{
    setObjectName(name);
    setToolTip(toolTip);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void ToolbarPicture::setBordered(bool bordered)
{
    if (m_bordered == bordered)
        return;
    m_bordered = bordered;
    update();
}

void ToolbarPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_bordered) {
        painter.fillRect(rect(), QColor(255, 255, 255, 110));
        painter.drawPixmap(m_pressed ? QPoint(1, 1) : QPoint(0, 0), m_picture);
        painter.setPen(QColor(0x3b, 0x4a, 0x5c));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        painter.drawPixmap(0, 0, m_picture);
    }
}

void ToolbarPicture::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMoved();
    event->accept();
}

void ToolbarPicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void ToolbarPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace velmora
