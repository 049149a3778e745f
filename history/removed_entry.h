#pragma once

#include "history/history_entry.h"

#include <cstddef>
#include <vector>

namespace history {

// An entry removed from the history and where it was, for putting it back.
struct RemovedEntry
{
    HistoryEntry entry;
    // Its place in the history, oldest first, as it was removed.
    std::size_t place = 0;
};

// The same picture drawn at the same time: one entry, wherever it is.
bool SameEntry(const HistoryEntry& first, const HistoryEntry& second);

// Takes these entries out of a history, oldest first; returns those it
// found there, with their places.
std::vector<RemovedEntry> TakeOut(std::vector<HistoryEntry>& entries, const std::vector<HistoryEntry>& removed);
// Puts removed entries back where they were, or by their time where the
// history has changed around them.
void PutBack(std::vector<HistoryEntry>& entries, const std::vector<RemovedEntry>& restored);

} // namespace history
