/*
 * Keeps an in-memory copy of a history file and the index of the entry on the screen. Add appends
 * to both the copy and the file, while Remove, Restore and Reload go through Rewrite, which has
 * the file apply the change to what is on disk and then takes the result as the new copy. An index
 * obtained before such a call may name another entry after it.
 */
#include "history/picture_history.h"

#include <algorithm>
#include <utility>

namespace history {

// Relies on the class declaring file_ and bound_ before entries_, whose loading uses both. A bound
// of 0 becomes 1.
PictureHistory::PictureHistory(const QString& fileName, std::size_t bound)
    : file_(fileName), bound_(std::max<std::size_t>(bound, 1)), entries_(file_.Load(bound_))
{
}

void PictureHistory::Add(const HistoryEntry& entry)
{
    entries_.push_back(HistoryEntry{KeptRecipe(entry.picture), entry.time});
    file_.Append(entries_.back());
    shown_ = entries_.size() - 1;
    // With a bound of 5 the slack is 1, so the seventh entry triggers the cut.
    if (entries_.size() > bound_ + std::max<std::size_t>(bound_ / 10, 1))
        DropOldest();
}

std::optional<std::size_t> PictureHistory::Back()
{
    // With nothing shown, the start is one past the end: of 3 entries, the first step back shows
    // index 2.
    const std::size_t from = shown_.value_or(entries_.size());
    if (from == 0)
        return std::nullopt;
    shown_ = from - 1;
    return shown_;
}

std::optional<std::size_t> PictureHistory::Forward()
{
    if (!shown_ || *shown_ + 1 >= entries_.size())
        return std::nullopt;
    shown_ = *shown_ + 1;
    return shown_;
}

std::vector<RemovedEntry> PictureHistory::Remove(const std::vector<HistoryEntry>& removed)
{
    std::vector<RemovedEntry> found;
    Rewrite([&](std::vector<HistoryEntry>& entries) {
        found = TakeOut(entries, removed);
        return !found.empty();
    });
    // None when the file could not be changed.
    if (!found.empty() && std::ranges::any_of(entries_, [&](const HistoryEntry& entry) { return SameEntry(entry, found.front().entry); }))
        found.clear();
    return found;
}

void PictureHistory::Restore(const std::vector<RemovedEntry>& restored)
{
    Rewrite([&](std::vector<HistoryEntry>& entries) {
        PutBack(entries, restored);
        return !restored.empty();
    });
}

void PictureHistory::Reload()
{
    Rewrite([](std::vector<HistoryEntry>&) { return false; });
}

// The shown entry stays shown wherever the change moved it, unless it went.
void PictureHistory::Rewrite(const HistoryFile::Change& change)
{
    // A copy, since entries_ is replaced below and the old index may no longer fit.
    const std::optional<HistoryEntry> shown = shown_ ? std::optional(entries_[*shown_]) : std::nullopt;
    const std::optional<std::vector<HistoryEntry>> onDisk = file_.UpdateNewest(bound_, change);
    if (!onDisk)
        return;
    entries_ = *onDisk;
    shown_ = std::nullopt;
    if (!shown)
        return;
    for (std::size_t i = entries_.size(); i > 0; --i) {
        if (SameEntry(entries_[i - 1], *shown)) {
            shown_ = i - 1;
            return;
        }
    }
}

void PictureHistory::DropOldest()
{
    const std::size_t dropped = entries_.size() - bound_;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(dropped));
    // Seven entries cut to 5 drop 2, so index 6 becomes 4 and index 1 is no longer shown.
    if (shown_)
        shown_ = *shown_ >= dropped ? std::optional(*shown_ - dropped) : std::nullopt;
    // Cut on disk from what is there now, with the pictures of any other
    // window since this one loaded.
    file_.Load(bound_);
}

} // namespace history
