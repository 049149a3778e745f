#pragma once

#include "history/history_file.h"
#include "history/removed_entry.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace history {

// Every picture the window drew, oldest first, and which of them is on the
// screen. A new picture always goes at the end, whichever one is shown, so
// going back and then drawing a new one loses nothing. The file keeps the
// latest `bound` pictures: it may grow a tenth past that before the oldest
// are dropped and it is rewritten, so that appends stay cheap.
class PictureHistory
{
public:
    static constexpr std::size_t DefaultBound = 100'000;

    explicit PictureHistory(const QString& fileName, std::size_t bound = DefaultBound);

    const std::vector<HistoryEntry>& Entries() const { return entries_; }

    // The entry on the screen; empty before the first picture of this
    // session, when Back leads to the newest entry of the file.
    std::optional<std::size_t> Shown() const { return shown_; }

    // A new picture at the end, shown from now on; on disk when this returns.
    void Add(const HistoryEntry& entry);

    // The entry before or after the shown one, which is shown from now on;
    // empty at either end.
    std::optional<std::size_t> Back();
    std::optional<std::size_t> Forward();

    // An entry chosen by its place, shown from now on.
    void Show(std::size_t index) { shown_ = index; }

    // Removes these entries (the same picture at the same time) from the
    // history as it is on disk now, with every other window's pictures,
    // which this history takes in. Returns those it removed, oldest first,
    // for Restore.
    std::vector<RemovedEntry> Remove(const std::vector<HistoryEntry>& removed);
    // Takes in the file as it is on disk now, with every other window's
    // pictures; the entry shown stays shown.
    void Reload();
    // Puts removed entries back where they were, or by their time where the
    // history has changed around them, and takes in the file as Remove does.
    void Restore(const std::vector<RemovedEntry>& restored);

private:
    void DropOldest();
    void Rewrite(const HistoryFile::Change& change);

    HistoryFile file_;
    std::size_t bound_;
    std::vector<HistoryEntry> entries_;
    std::optional<std::size_t> shown_;
};

} // namespace history
