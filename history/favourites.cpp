#include "favourites.h"

#include <algorithm>

Favourites::Favourites(const QString& fileName) : file_(fileName), entries_(file_.Load())
{
}

bool Favourites::Contains(const PictureRecipe& picture) const
{
    return std::ranges::any_of(entries_, [&picture](const HistoryEntry& kept) { return SamePicture(kept.picture, picture); });
}

bool Favourites::Toggle(const HistoryEntry& entry)
{
    const auto kept = std::ranges::find_if(entries_, [&entry](const HistoryEntry& k) { return SamePicture(k.picture, entry.picture); });
    const bool keep = kept == entries_.end();
    if (keep)
        entries_.push_back(HistoryEntry{KeptRecipe(entry.picture), entry.time});
    else
        entries_.erase(kept);
    file_.Rewrite(entries_);
    return keep;
}
