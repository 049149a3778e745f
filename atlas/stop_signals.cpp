/*
 * Keeps the last caught signal and the child to stop in plain volatile variables, because a
 * handler may do little beyond storing a flag and calling kill; the child gets SIGTERM for either
 * signal.
 */
#include "atlas/stop_signals.h"

#include <csignal>

namespace atlas {

namespace {

volatile std::sig_atomic_t caughtSignal = 0;
volatile pid_t stoppableChild = 0;

extern "C" void OnStopSignal(int signal)
{
    caughtSignal = signal;
    if (stoppableChild > 0)
        kill(stoppableChild, SIGTERM);
}

} // namespace

void CatchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal()
{
    return caughtSignal;
}

void SetStoppableChild(pid_t child)
{
    stoppableChild = child;
}

} // namespace atlas
