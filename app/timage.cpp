#include "app/timage.h"

#include "surface_image/surface_image.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using generator::PictureScale;
using generator::Surface;
using generator::TColor;
using surface_image::SurfaceView;

namespace {

constexpr TColor NeverRepainted = 0xFF000000;

// The screen image's pixel for a surface colour, fully opaque. A top byte
// other than 0xFF breaks the promise of Format_RGB32: painting copies the
// word as it is, and where the window's backing store keeps alpha, as on
// Wayland, the compositor shows such a pixel as transparent.
QRgb OnScreen(TColor colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {}

Surface& TImage::Canvas()
{
    if (!surface_)
        UseScale({});
    return *surface_;
}

void TImage::UseScale(PictureScale scale)
{
    if (surface_ && surface_->Scale() == scale)
        return;
    surface_ = std::make_unique<Surface>(scale);
    screenImage_ = SurfaceView(*surface_).convertToFormat(QImage::Format_RGB32);
    // No colour has its top byte set: the first repaint finds every pixel
    // changed and replaces whatever the area showed before.
    repainted_.assign(surface_->PixelCount(), NeverRepainted);
    // From now on the bitmap and its black surround cover the whole area:
    // nothing behind them needs painting first. Until now the area showed
    // what lies behind it, or a picture of another size, so the first
    // repaint covers all.
    setAttribute(Qt::WA_OpaquePaintEvent);
    surroundStale_ = true;
}

// Converting the whole surface to the screen's pixel format would cost a
// repaint more than the computation of the frames between two repaints. A run
// changes only a few hundred pixels in that time, so only those are converted
// and only the rectangle around them is sent to the screen.
void TImage::Refresh()
{
    if (!surface_) {
        repaint();
        return;
    }
    const QRect changed = CopyChangesToScreenImage();
    if (surroundStale_) {
        surroundStale_ = false;
        repaint();
    } else if (Shrunk())
        repaint(PictureRect());
    else if (!changed.isEmpty())
        repaint(QRect(PictureRect().topLeft() + changed.topLeft() * Scale(), changed.size() * Scale()));
}

bool TImage::Shrunk() const
{
    return width() < surface_->Width() || height() < surface_->Height();
}

int TImage::Scale() const
{
    return std::max(1, std::min(width() / surface_->Width(), height() / surface_->Height()));
}

QRect TImage::PictureRect() const
{
    const QSize picture(surface_->Width(), surface_->Height());
    const QSize size = Shrunk() ? picture.scaled(this->size(), Qt::KeepAspectRatio) : picture * Scale();
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QRect TImage::CopyChangesToScreenImage()
{
    QRect changed;
    const int width = surface_->Width();
    for (int y = 0; y < surface_->Height(); ++y) {
        const TColor* now = surface_->Row(y);
        TColor* repainted = repainted_.data() + std::ptrdiff_t{y} * width;
        if (std::equal(now, now + width, repainted))
            continue;
        auto* screen = reinterpret_cast<QRgb*>(screenImage_.scanLine(y));
        int left = width;
        int right = -1;
        for (int x = 0; x < width; ++x) {
            if (now[x] == repainted[x])
                continue;
            repainted[x] = now[x];
            screen[x] = OnScreen(now[x]);
            left = std::min(left, x);
            right = x;
        }
        if (right >= 0)
            changed |= QRect(QPoint(left, y), QPoint(right, y));
    }
    return changed;
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (!surface_)
        return;
    // Whole pixels, scaled without smoothing, so that every point of the
    // picture stays a crisp square; so too on a dense screen, where even
    // one bitmap pixel per layout pixel is scaled by the painter.
    QPainter painter(this);
    const QRect picture = PictureRect();
    for (const QRect& around : QRegion(event->rect()) - picture)
        painter.fillRect(around, Qt::black);
    const QRect exposed = event->rect() & picture;
    if (exposed.isEmpty())
        return;
    // Too small a window for the picture, a screensaver's preview: a
    // whole picture, softened, tells more than a crisp corner of it.
    if (Shrunk()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(picture, screenImage_);
        return;
    }
    const int scale = Scale();
    const QRect source(QPoint((exposed.left() - picture.left()) / scale, (exposed.top() - picture.top()) / scale),
                       QPoint((exposed.right() - picture.left()) / scale, (exposed.bottom() - picture.top()) / scale));
    painter.drawImage(QRect(picture.topLeft() + source.topLeft() * scale, source.size() * scale), screenImage_, source);
}

void TImage::contextMenuEvent(QContextMenuEvent* event)
{
    emit OnContextMenu(event->globalPos());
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
