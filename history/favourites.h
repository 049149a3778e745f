#pragma once

#include "history/history_file.h"

#include <vector>

namespace history {

// The pictures a user kept, in the order they were kept. Stored as the
// history is, but never dropped; each change rewrites the whole file, which
// holds as many lines as the user chose to keep, and takes in what other
// windows kept meanwhile.
class Favourites
{
public:
    // Far more than a person keeps; a longer file was written by something
    // else, and its oldest lines are set aside.
    static constexpr std::size_t Bound = 100'000;

    explicit Favourites(const QString& fileName);

    const std::vector<HistoryEntry>& Entries() const { return entries_; }

    bool Contains(const picture::PictureRecipe& picture) const;

    // Reads the file again, with what other windows kept since.
    void Reload();

    // Keeps the picture, or lets it go when it is kept already; on disk when
    // this returns. Returns whether it is kept now, which is as it was when
    // the file could not be changed.
    bool Toggle(const HistoryEntry& entry);

private:
    HistoryFile file_;
    std::vector<HistoryEntry> entries_;
};

} // namespace history
