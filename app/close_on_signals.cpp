/*
 * Carries a signal into the event loop through a pipe: Wake writes a byte, the notifier sees the
 * read end become readable, and its slot empties the pipe and closes the window.
 */
#include "app/close_on_signals.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

// A signal handler may do next to nothing: it only wakes the event loop
// through this pipe.
int wakeFds[2] = {-1, -1};

void Wake(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[1], &byte, 1);
}

} // namespace

CloseOnSignals::CloseOnSignals(QWidget& window)
{
    // Without O_NONBLOCK the slot's read loop would block on the emptied pipe, and a full pipe
    // could block the signal handler.
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, &window, [&window] {
        char bytes[16];
        while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {
        }
        window.close();
    });
    struct sigaction action{};
    action.sa_handler = Wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

CloseOnSignals::~CloseOnSignals()
{
    if (!notifier_)
        return;
    // The default handling comes back before the pipe is closed, so that Wake no longer writes to
    // a closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete notifier_;
    ::close(wakeFds[0]);
    ::close(wakeFds[1]);
}

} // namespace app
