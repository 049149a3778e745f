#pragma once

#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

// The window over the whole screen: the picture scaled up by the largest
// whole factor that fits and centred on black, the widgets over the
// picture's top right corner (the check boxes) at the screen's top right,
// working as before. Back in a window, everything is where it was.
class FullScreen final : public QObject
{
    Q_OBJECT

public:
    FullScreen(QWidget& window, QWidget& picture, const QList<QWidget*>& corner);

    void Toggle();

    // The picture fills the window whatever its size and state, as in full
    // screen: for a window that lives inside another program's.
    void FillAlways();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();

    QWidget& window_;
    QWidget& picture_;
    QList<QWidget*> corner_;
    bool fillAlways_ = false;
    // The window's own layout, put back when it leaves full screen.
    QRect pictureArea_;
    QList<QRect> cornerAreas_;
};
