#pragma once

#include "generator/picture_scale.h"

#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

namespace app {

// The window over the whole screen: the picture area fills it, the picture
// drawn at the largest scale that fits and centred on black, the widgets
// over the picture's top right corner (the check boxes) at the screen's top
// right, working as before. Back in a window, everything is where it was,
// and the picture is drawn at the window's own scale again.
class FullScreen final : public QObject
{
    Q_OBJECT

public:
    FullScreen(QWidget& window, QWidget& picture, const QList<QWidget*>& corner);

    void Toggle();

    // The picture fills the window whatever its size and state, as in full
    // screen: for a window that lives inside another program's.
    void FillAlways();

    // The picture fills the window, as in full screen, also outside full
    // screen: for a maximised or enlarged window.
    void FillTheWindow(bool on);
    bool FillsTheWindow() const { return fillTheWindow_; }

signals:
    // The picture area has changed size: pictures are to be drawn at this
    // scale from now on.
    void ScaleFitsTheArea(generator::PictureScale scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();

    QWidget& window_;
    QWidget& picture_;
    QList<QWidget*> corner_;
    bool fillAlways_ = false;
    bool fillTheWindow_ = false;
    // The window's own layout, put back when it leaves full screen.
    QRect pictureArea_;
    QList<QRect> cornerAreas_;
};

} // namespace app
