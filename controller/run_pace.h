#pragma once

#include <chrono>
#include <functional>

namespace controller {

// Thrown from a repaint to leave a growing picture that is no longer wanted:
// a new one was asked for, or the window closed.
struct RunAbandoned
{
};

// Spreads the repaints of a run evenly over the chosen time, the first at
// once and the last when the time is up. Meanwhile the window handles its
// events, so it stays responsive while a picture grows slowly; a run drawn
// as fast as possible handles none and leaves input queued until it ends.
class RunPace
{
public:
    // At the start of a run that makes this many repaints.
    void Start(int repaints);

    // Before each repaint, at a pace of this many seconds for the whole run,
    // 0 being as fast as possible: handles events until the repaint is due.
    // Throws RunAbandoned as soon as abandoned() holds after an event. A
    // pace other than the run's so far holds from where the picture has got
    // to.
    void AwaitNextRepaint(int seconds, const std::function<bool()>& abandoned);

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point start_;
    Clock::duration length_{};
    int intervals_ = 1;
    int repaint_ = 0;
};

} // namespace controller
