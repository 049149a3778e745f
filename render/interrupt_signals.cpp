#include "render/interrupt_signals.h"

namespace render {

namespace {

// A signal handler may only touch lock-free atomics.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

std::atomic<bool> raised = false;
std::atomic<int> caughtSignal = 0;

void OnSignal(int signal)
{
    caughtSignal = signal;
    raised = true;
}

// Catches the signal unless the caller ignores it; keeps what was there.
void Catch(int signal, struct sigaction& previous)
{
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN)
        return;
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

InterruptSignals::InterruptSignals()
{
    raised = false;
    caughtSignal = 0;
    Catch(SIGINT, previousInterrupt_);
    Catch(SIGTERM, previousTerminate_);
}

InterruptSignals::~InterruptSignals()
{
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

const std::atomic<bool>& InterruptSignals::Raised() const
{
    return raised;
}

int InterruptSignals::Signal() const
{
    return caughtSignal;
}

} // namespace render
