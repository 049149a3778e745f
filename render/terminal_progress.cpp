/*
 * Redraws a bar by returning to the start of its line; stream_ is null for anything but a
 * terminal, which silences Show and, through shown_, the destructor.
 */
#include "render/terminal_progress.h"

#include <unistd.h>

namespace render {

namespace {

constexpr int BarWidth = 30;

} // namespace

TerminalProgress::TerminalProgress(std::FILE* stream, const QString& label, const QString& unit)
    : stream_(isatty(fileno(stream)) ? stream : nullptr), label_(label), unit_(unit)
{
}

TerminalProgress::~TerminalProgress()
{
    if (shown_)
        std::fputc('\n', stream_);
}

void TerminalProgress::Show(int done, int total)
{
    // A total of zero counts as finished. With 45 of 60 done, percent is 75 and the bar fills 22
    // of its 30 places, rounded down.
    const int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
    if (!stream_ || percent == percent_)
        return;
    percent_ = percent;
    const int filled = BarWidth * percent / 100;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(BarWidth - filled, QLatin1Char('-'));
    std::fprintf(stream_, "\r%s [%s] %3d%% (%d/%d %s)", qUtf8Printable(label_), qUtf8Printable(bar), percent, done,
                 total, qUtf8Printable(unit_));
    std::fflush(stream_);
    shown_ = true;
}

} // namespace render
