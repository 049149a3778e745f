/*
 * Runs a single-shot timer between a finished picture and the next; Wait starts it only while the
 * slideshow is on and a picture is finished.
 */
#include "controller/slideshow.h"

#include <chrono>

namespace controller {

Slideshow::Slideshow(QObject* parent) : QObject(parent)
{
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &Slideshow::NextPictureDue);
}

void Slideshow::Choose(bool on, int seconds)
{
    // Worked out before on_ and the interval are overwritten, which would hide the difference.
    const bool restart = on && (!on_ || pause_.interval() != seconds * 1000);
    on_ = on;
    pause_.setInterval(std::chrono::seconds(seconds));
    if (!on_)
        pause_.stop();
    else if (restart)
        Wait();
}

void Slideshow::PictureStarted()
{
    finished_ = false;
    pause_.stop();
}

void Slideshow::PictureFinished()
{
    finished_ = true;
    Wait();
}

void Slideshow::Wait()
{
    if (on_ && finished_)
        pause_.start();
}

} // namespace controller
