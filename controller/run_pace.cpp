/*
 * Computes when each repaint is due from the run's start, its length and the repaint's number, so
 * delays do not add up, and handles events until then.
 */
#include "controller/run_pace.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace controller {

void RunPace::Start(int repaints)
{
    start_ = Clock::now();
    length_ = Clock::duration::zero();
    // Five repaints have four gaps; at least 1 keeps the divisions below valid.
    intervals_ = std::max(1, repaints - 1);
    repaint_ = 0;
}

void RunPace::AwaitNextRepaint(int seconds, const std::function<bool()>& abandoned)
{
    const Clock::duration length = std::chrono::seconds(seconds);
    if (length != length_) {
        // Moves the start back so that this repaint is due now: at 5 of 10 intervals and 20
        // seconds, by 10 seconds.
        start_ = Clock::now() - length * repaint_ / intervals_;
        length_ = length;
    }
    const Clock::time_point due = start_ + length_ * repaint_ / intervals_;
    ++repaint_;
    if (length_ == Clock::duration::zero())
        return;
    // A run behind its time, on a slow machine, still hands the window its
    // events once a repaint.
    QCoreApplication::processEvents();
    for (;;) {
        if (abandoned())
            throw RunAbandoned{};
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
        if (left.count() <= 0)
            return;
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        // Ends the wait below even if no other event comes.
        wake.start(left);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

} // namespace controller
