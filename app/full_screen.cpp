#include "app/full_screen.h"

#include <QEvent>
#include <QWidget>

using generator::PictureScale;

namespace app {

namespace {

// The check boxes keep their distance from the picture's right edge, which
// in full screen is the screen's.
QRect AtRightEdge(const QRect& area, int pictureRight, int right)
{
    return area.translated(right - pictureRight, 0);
}

} // namespace

FullScreen::FullScreen(QWidget& window, QWidget& picture, const QList<QWidget*>& corner)
    : QObject(&window), window_(window), picture_(picture), corner_(corner), pictureArea_(picture.geometry())
{
    for (const QWidget* widget : corner)
        cornerAreas_.append(widget->geometry());
    window.installEventFilter(this);
}

void FullScreen::Toggle()
{
    window_.setWindowState(window_.windowState() ^ Qt::WindowFullScreen);
    LayOut();
}

void FullScreen::FillAlways()
{
    fillAlways_ = true;
    LayOut();
}

void FullScreen::FillTheWindow(bool on)
{
    fillTheWindow_ = on;
    LayOut();
}

bool FullScreen::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
        LayOut();
    return false;
}

void FullScreen::LayOut()
{
    const QRect whole = window_.rect();
    // Too small an area for the window's own picture shows it shrunk.
    const PictureScale fitting = PictureScale::LargestFitting({whole.width(), whole.height()}).value_or(PictureScale());
    // A window filled at its own size keeps its own layout, the picture at
    // its top left.
    const bool fill = fillAlways_ || window_.isFullScreen() || (fillTheWindow_ && fitting != PictureScale());
    picture_.setGeometry(fill ? whole : pictureArea_);
    for (qsizetype i = 0; i < corner_.size(); ++i)
        corner_[i]->setGeometry(fill ? AtRightEdge(cornerAreas_[i], pictureArea_.right(), whole.right()) : cornerAreas_[i]);
    emit ScaleFitsTheArea(fill ? fitting : PictureScale());
}

} // namespace app
