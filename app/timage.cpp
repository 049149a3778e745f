#include "timage.h"

#include "surface_image.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

Surface& TImage::Canvas()
{
    if (!surface_) {
        surface_ = std::make_unique<Surface>();
        // From now on the bitmap covers the whole area: nothing behind it
        // needs painting first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    return *surface_;
}

void TImage::Refresh()
{
    repaint();
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (!surface_)
        return;
    // One bitmap pixel per layout pixel; on a dense screen the painter scales
    // it without smoothing, so the picture stays crisp.
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, SurfaceView(*surface_), area);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
}

// The second press of a double click is no click of its own.
void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = false;
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool clicked = leftPressed_ && rect().contains(event->position().toPoint());
    leftPressed_ = false;
    if (clicked)
        emit OnClick();
}
