#pragma once

#include <QPixmap>
#include <QWidget>

namespace velmora {

// One picture of the main window's toolbar: clickable, with a single-line border that the window switches on
// while the pointer rests on it.
class ToolbarPicture : public QWidget
{
    Q_OBJECT

public:
    ToolbarPicture(const QString &name, const QPixmap &picture, const QString &toolTip, QWidget *parent);

    bool isBordered() const { return m_bordered; }
    void setBordered(bool bordered);

signals:
    void clicked();
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_bordered = false;
    bool m_pressed = false;
};

} // namespace velmora
