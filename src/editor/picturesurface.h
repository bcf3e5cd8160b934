#pragma once

#include <QPixmap>
#include <QWidget>

namespace velmora {

// A surface that shows a background picture at its top-left corner, at the picture's own size, behind its
// child controls. The main window's client area and its cover panel are such surfaces.
class PictureSurface : public QWidget
{
    Q_OBJECT

public:
    explicit PictureSurface(const QString &name, QWidget *parent = nullptr);

    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

signals:
    // The pointer moved over the bare surface, not over one of its controls.
    void pointerOverSurface();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
};

// The panel that hides the editor while no project is open. Without a picture of the user's it shows the
// program's name and how to begin.
class CoverPanel : public PictureSurface
{
    Q_OBJECT

public:
    using PictureSurface::PictureSurface;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velmora
