#pragma once

#include "history/history_entry.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace history {

class SetAside;

// What reading a history or favourites file found.
struct EntryScan
{
    // The newest entries within the limit, oldest first.
    std::vector<HistoryEntry> entries;
    // Lines that hold no entry, or are longer than any entry, all set aside.
    int damagedLines = 0;
    // Entries older than the number kept, set aside when they are not to be
    // dropped.
    int entriesSetAside = 0;
    // Bytes before the last FileBound ones, set aside unread.
    long long bytesOverBound = 0;
    // Whether the file is other than its entries' lines would write it:
    // damage, entries past the limit, blank lines, CRLF ends, a torn end.
    bool untidy = false;
    // The system's reason when the file could not be read to its end.
    QString readError;
};

// The most of a file that is read: a hundred times the history at its
// bound. Only a file that something else wrote can be longer, and the cost
// of reading it is then bounded too.
constexpr long long FileBound = 256LL * 1024 * 1024;

// What happens to the oldest entries past the number kept: the history
// drops them by design, the favourites set them aside.
enum class OlderEntries { Dropped, SetAside };

// Reads the entries of an open file of `size` bytes a block at a time, so
// that neither a line nor the file of any length costs more memory than a
// block and the entries kept; what holds no entry goes to `aside`.
EntryScan ScanEntries(int descriptor, long long size, std::size_t newestKept, OlderEntries older, SetAside& aside);

} // namespace history
