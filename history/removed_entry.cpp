/*
 * Removes entries from a history vector and puts them back. TakeOut records each entry's index
 * from before the removal, and PutBack inserts in the same ascending order, so that the indices
 * come out right again.
 */
#include "history/removed_entry.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace history {

bool SameEntry(const HistoryEntry& first, const HistoryEntry& second)
{
    return first.time == second.time && SamePicture(first.picture, second.picture);
}

std::vector<RemovedEntry> TakeOut(std::vector<HistoryEntry>& entries, const std::vector<HistoryEntry>& removed)
{
    // By their lines, so that removing all of 100,000 costs no more than
    // reading them.
    QSet<QByteArray> removedLines;
    // Being a set, it takes out every entry whose line matches, repeated ones included.
    for (const HistoryEntry& entry : removed)
        removedLines.insert(EntryLine(entry));
    std::vector<RemovedEntry> found;
    std::vector<HistoryEntry> left;
    left.reserve(entries.size());
    for (std::size_t place = 0; place < entries.size(); ++place) {
        if (removedLines.contains(EntryLine(entries[place])))
            found.push_back(RemovedEntry{entries[place], place});
        else
            left.push_back(entries[place]);
    }
    entries = std::move(left);
    return found;
}

void PutBack(std::vector<HistoryEntry>& entries, const std::vector<RemovedEntry>& restored)
{
    // Oldest first, so that each place counts the ones put back before it.
    for (const RemovedEntry& removed : restored) {
        const std::int64_t time = removed.entry.time;
        const std::size_t place = removed.place;
        // The old place counts only while the times around it stay in order: 20 taken from 10, 20,
        // 30 fits at place 1 again.
        const bool fits = place <= entries.size() && (place == 0 || entries[place - 1].time <= time)
                          && (place == entries.size() || time <= entries[place].time);
        // The search needs entries sorted by time, and puts the entry after those of equal time.
        const auto at = fits ? entries.begin() + static_cast<std::ptrdiff_t>(place)
                             : std::ranges::upper_bound(entries, time, {}, &HistoryEntry::time);
        entries.insert(at, removed.entry);
    }
}

} // namespace history
