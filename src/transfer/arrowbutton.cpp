#include "transfer/arrowbutton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace velmora {

namespace {

QIcon arrowIcon(Qt::ArrowType direction, const QColor &colour)
{
    constexpr int Size = 32;
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn pointing right; a left arrow is its mirror image.
    QPainterPath arrow;
    arrow.moveTo(4, 12);
    arrow.lineTo(16, 12);
    arrow.lineTo(16, 4);
    arrow.lineTo(29, 16);
    arrow.lineTo(16, 28);
    arrow.lineTo(16, 20);
    arrow.lineTo(4, 20);
    arrow.closeSubpath();
    if (direction == Qt::LeftArrow)
        painter.setTransform(QTransform(-1, 0, 0, 1, Size, 0));
    painter.setPen(QPen(colour.darker(160), 1.5));
    painter.setBrush(colour);
    painter.drawPath(arrow);
    return QIcon(picture);
}

} // namespace

ArrowButton::ArrowButton(const QString &name, Qt::ArrowType direction, const QString &toolTip, QWidget *parent)
    : QPushButton(parent)
{
    setObjectName(name);
    setIcon(arrowIcon(direction, QColor(0x30, 0x70, 0xD0)));
    setIconSize(QSize(32, 32));
    setToolTip(toolTip);
    setAccessibleName(toolTip.trimmed());
    // Enter in a list must not start a copy.
    setAutoDefault(false);
}

} // namespace velmora
