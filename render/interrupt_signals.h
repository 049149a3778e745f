#pragma once

#include <atomic>

// While one of these lives, Ctrl+C (SIGINT) and SIGTERM no longer end the
// process at once: they raise a flag that long work polls, so it can stop
// and remove what it had half written. The default handling returns
// afterwards. One at a time.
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
};
