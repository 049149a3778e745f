#pragma once

#include <atomic>
#include <csignal>

namespace render {

// While one of these lives, Ctrl+C (SIGINT) and SIGTERM no longer end the
// process at once: they raise a flag that long work polls, so it can stop
// and remove what it had half written. A signal the caller set to be ignored
// (a script that runs the renderer in the background, say) stays ignored.
// The caller's handling returns afterwards. One at a time.
class InterruptSignals
{
public:
    InterruptSignals();
    ~InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

    const std::atomic<bool>& Raised() const;
    // The signal that raised the flag, 0 while none has.
    int Signal() const;

private:
    struct sigaction previousInterrupt_{};
    struct sigaction previousTerminate_{};
};

} // namespace render
