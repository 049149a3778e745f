#pragma once

#include "history/history_entry.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace render {

// Which pictures of the window's history or of the screensaver's list to
// render: those drawn within a stretch of local time, the newest few.
struct RecordedPeriod
{
    // Seconds since 1970, both ends included.
    std::optional<std::int64_t> since;
    std::optional<std::int64_t> until;
    std::optional<std::uint32_t> last;
};

// What --since and --until take.
QString WhenTakes();

// A local date (2026-12-18), minute (2026-12-18T14:05, or a space for the T)
// or second (2026-12-18T14:05:07) as seconds since 1970: its first second,
// or for the end of a period its last. Empty for anything else.
std::optional<std::int64_t> ParseWhen(const QString& text, bool endOfIt);

// The entries within the period, oldest first as they are kept.
std::vector<history::HistoryEntry> WithinPeriod(const std::vector<history::HistoryEntry>& entries,
                                               const RecordedPeriod& period);

} // namespace render
