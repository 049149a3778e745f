/*
 * Spreads a run's repaints evenly over its length by holding the caller before each one while
 * window events are still handled. Start must come before the first wait, since it sets the clock
 * and the count.
 */
#include "run_pace.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

void RunPace::Start(int seconds, int repaints)
{
    start_ = Clock::now();
    length_ = std::chrono::seconds(seconds);
    intervals_ = std::max(1, repaints - 1);
    repaint_ = 0;
}

void RunPace::AwaitNextRepaint(const std::function<bool()>& abandoned)
{
    if (length_ == Clock::duration::zero())
        return;
    // Counted from the start, so delays do not add up: 10 s with 5 repaints gives 4 intervals, due
    // at 0, 2.5, 5, 7.5 and 10 s.
    const Clock::time_point due = start_ + length_ * repaint_ / intervals_;
    ++repaint_;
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
        wake.start(left);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
