#pragma once

#include <QString>

#include <cstdio>

namespace render {

// A progress bar on one line of a terminal, redrawn in place whenever the
// percentage moves. Shows nothing when the stream is not a terminal, so logs
// and pipes stay clean.
class TerminalProgress
{
public:
    // unit names what is counted: "frames", "pictures".
    TerminalProgress(std::FILE* stream, const QString& label, const QString& unit);
    // Ends the bar's line, so whatever is printed next starts on its own.
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void Show(int done, int total);

private:
    std::FILE* stream_;
    QString label_;
    QString unit_;
    bool shown_ = false;
    int percent_ = -1;
};

} // namespace render
