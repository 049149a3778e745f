#include "history/favourites.h"

#include <algorithm>

using picture::PictureRecipe;

namespace history {

namespace {

auto Same(const PictureRecipe& picture)
{
    return [&picture](const HistoryEntry& kept) { return SamePicture(kept.picture, picture); };
}

} // namespace

Favourites::Favourites(const QString& fileName) : file_(fileName), entries_(file_.LoadAll(Bound))
{
}

void Favourites::Reload()
{
    entries_ = file_.LoadAll(Bound);
}

bool Favourites::Contains(const PictureRecipe& picture) const
{
    return std::ranges::any_of(entries_, Same(picture));
}

bool Favourites::Toggle(const HistoryEntry& entry)
{
    // What the user saw decides whether this keeps or lets go; the change is
    // made to the file as it is now, which another window may have changed.
    const bool keep = !Contains(entry.picture);
    const std::optional<std::vector<HistoryEntry>> onDisk = file_.Update(Bound, [&](std::vector<HistoryEntry>& entries) {
        const auto kept = std::ranges::find_if(entries, Same(entry.picture));
        if (keep == (kept != entries.end()))
            return false;
        if (keep)
            entries.push_back(HistoryEntry{KeptRecipe(entry.picture), entry.time});
        else
            entries.erase(kept);
        return true;
    });
    if (onDisk)
        entries_ = *onDisk;
    return Contains(entry.picture);
}

} // namespace history
