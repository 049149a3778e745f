#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace atlas {

// A program started with its standard error on a pipe to this process and
// its standard output on a file descriptor of the caller's, or on a pipe
// too.
class ChildProcess
{
public:
    // Starts arguments[0], found on PATH unless it names a folder. With
    // outputDescriptor < 0 its standard output is read as well. Throws
    // std::runtime_error when it cannot start.
    explicit ChildProcess(const std::vector<std::string>& arguments, int outputDescriptor = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Id() const { return id_; }
    // Reads what the child wrote for at most timeoutMs; false once both
    // pipes are closed.
    bool Pump(int timeoutMs);
    // Waits for the end; the exit status, or 128 + the signal that ended it.
    int Wait();

    const std::string& Output() const { return output_; }
    const std::string& Errors() const { return errors_; }

private:
    pid_t id_ = -1;
    int outputPipe_ = -1;
    int errorPipe_ = -1;
    std::string output_;
    std::string errors_;
    bool waited_ = false;
    int status_ = 0;
};

// Runs a program to its end. Throws std::runtime_error when it cannot start.
struct Finished
{
    int status = 0;
    std::string output;
    std::string errors;
};
Finished RunToEnd(const std::vector<std::string>& arguments);

// The last line of a program's error text that says something.
std::string LastLine(const std::string& text);

} // namespace atlas
