#include "interrupt_signals.h"

#include <csignal>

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

void Handle(void (*handler)(int))
{
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

} // namespace

InterruptSignals::InterruptSignals()
{
    raised = false;
    caughtSignal = 0;
    Handle(OnSignal);
}

InterruptSignals::~InterruptSignals()
{
    Handle(SIG_DFL);
}

const std::atomic<bool>& InterruptSignals::Raised() const
{
    return raised;
}

int InterruptSignals::Signal() const
{
    return caughtSignal;
}
