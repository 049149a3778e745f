/*
 * Starts a program, collects what it writes and reports how it ended. The constructor spawns it
 * with its output redirected, Pump moves whatever has arrived from the pipes into strings, and
 * Wait pumps until both pipes are closed before it collects the exit status. A pipe descriptor of
 * -1 means closed or not used, and that is how the methods tell each other what is left to read.
 */
#include "atlas/child_process.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace atlas {

namespace {

void MakePipe(int ends[2])
{
    // Close-on-exec keeps these ends out of the started program; the copies that dup2 makes in the
    // child do not carry the flag.
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, int outputDescriptor)
{
    int errorEnds[2];
    int outputEnds[2] = {-1, -1};
    MakePipe(errorEnds);
    if (outputDescriptor < 0)
        MakePipe(outputEnds);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outputDescriptor < 0 ? outputEnds[1] : outputDescriptor, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorEnds[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int failed = posix_spawnp(&id_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends. While one stays open, read does not report the end
    // of the pipe and Wait would not return.
    close(errorEnds[1]);
    if (outputEnds[1] >= 0)
        close(outputEnds[1]);
    errorPipe_ = errorEnds[0];
    outputPipe_ = outputEnds[0];
    // posix_spawnp returns the error number instead of setting errno.
    if (failed != 0) {
        id_ = -1;
        throw std::runtime_error("cannot run '" + arguments[0] + "': " + std::strerror(failed));
    }
}

ChildProcess::~ChildProcess()
{
    // A child not yet waited for is stopped and reaped, so that no zombie process stays behind.
    if (id_ > 0 && !waited_) {
        kill(id_, SIGTERM);
        Wait();
    }
    for (const int pipe : {outputPipe_, errorPipe_}) {
        if (pipe >= 0)
            close(pipe);
    }
}

bool ChildProcess::Pump(int timeoutMs)
{
    // poll skips negative descriptors and leaves their revents at 0, so a closed pipe can keep its
    // place.
    pollfd pipes[2] = {{outputPipe_, POLLIN, 0}, {errorPipe_, POLLIN, 0}};
    if (outputPipe_ < 0 && errorPipe_ < 0)
        return false;
    // An interrupting signal counts as still running, which gives the caller a turn to look at it.
    if (poll(pipes, 2, timeoutMs) < 0)
        return errno == EINTR;
    const auto drain = [](int& pipe, short events, std::string& into) {
        // A hang-up must lead to a read as well: the last data and the end of the pipe can both
        // arrive with it.
        if (pipe < 0 || !(events & (POLLIN | POLLHUP | POLLERR)))
            return;
        char buffer[4096];
        const ssize_t got = read(pipe, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            close(pipe);
            pipe = -1;
        }
    };
    drain(outputPipe_, pipes[0].revents, output_);
    drain(errorPipe_, pipes[1].revents, errors_);
    return outputPipe_ >= 0 || errorPipe_ >= 0;
}

int ChildProcess::Wait()
{
    // Reads before waiting: a child blocked on a full pipe would not end.
    while (Pump(-1)) {
    }
    if (waited_)
        return status_;
    int status = 0;
    while (waitpid(id_, &status, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    // A child ended by SIGTERM (15) gives 143.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

Finished RunToEnd(const std::vector<std::string>& arguments)
{
    ChildProcess child(arguments);
    const int status = child.Wait();
    return {status, child.Output(), child.Errors()};
}

std::string LastLine(const std::string& text)
{
    std::size_t end = text.find_last_not_of(" \r\n\t");
    if (end == std::string::npos)
        return {};
    // For "a\nb\n\n" end is 2 and the line break before it is at 1, so the result is "b".
    const std::size_t start = text.find_last_of("\r\n", end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

} // namespace atlas
