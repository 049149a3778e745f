#pragma once

#include <QObject>
#include <QTimer>

namespace controller {

// While it is on, a finished picture stays on the screen for the chosen time
// and is then followed by a new one. A picture started meanwhile, by a click
// or a key, starts the wait anew once it is finished.
class Slideshow final : public QObject
{
    Q_OBJECT

public:
    explicit Slideshow(QObject* parent = nullptr);

    // Takes effect at once: turned on over a finished picture, it starts
    // waiting for the next.
    void Choose(bool on, int seconds);

    void PictureStarted();
    void PictureFinished();

signals:
    void NextPictureDue();

private:
    void Wait();

    QTimer pause_;
    bool on_ = false;
    bool finished_ = false;
};

} // namespace controller
