/*
 * Redraws one line on a terminal by returning to its start and erasing it before each text, and
 * once more on destruction.
 */
#include "atlas/progress_line.h"

#include <unistd.h>

namespace atlas {

ProgressLine::ProgressLine() : onTerminal_(isatty(STDERR_FILENO) != 0) {}

ProgressLine::~ProgressLine()
{
    if (shown_)
        std::fputs("\r\033[K", stderr);
}

void ProgressLine::Show(const std::string& text)
{
    if (!onTerminal_)
        return;
    std::fprintf(stderr, "\r\033[K%s", text.c_str());
    std::fflush(stderr);
    shown_ = true;
}

} // namespace atlas
