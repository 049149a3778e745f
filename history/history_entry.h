#pragma once

#include "picture/picture.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace history {

// One picture of the history or of the favourites: what draws it again, and
// when it was drawn or kept.
struct HistoryEntry
{
    // A seed, or the draws when there is no seed.
    picture::PictureRecipe picture;
    // Seconds since 1970, UTC.
    std::int64_t time = 0;
};

// The recipe as an entry keeps it: a picture with a seed is drawn from the
// seed alone, so its draws are left out.
picture::PictureRecipe KeptRecipe(const picture::PictureRecipe& picture);

// The recipe with its draws, which the window replays: a seed's draws are
// drawn from it again.
picture::PictureRecipe WithDraws(const picture::PictureRecipe& picture);

// Whether two recipes draw the same picture.
bool SamePicture(const picture::PictureRecipe& first, const picture::PictureRecipe& second);

// The entry as one line of its file, newline included:
//   43200000 xi 1766016000 5d1c
//   d1234,1,0,40,160 - 1766016000 0b7e
// the seed (or "d" and the draws), the options ("x" extra formula, "i"
// intensify, "-" neither), the time, and a CRC-16 of everything before it.
QByteArray EntryLine(const HistoryEntry& entry);

// The longest line an entry can be, with room to spare; a longer line is
// damage however it ends.
constexpr qsizetype MaxEntryLineBytes = 256;

// The entry a line holds, without its newline; empty when the line is
// damaged: a wrong checksum, a torn line, a seed or draws out of range.
std::optional<HistoryEntry> ParseEntryLine(QByteArrayView line);

} // namespace history
