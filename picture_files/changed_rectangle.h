#pragma once

#include "generator/surface.h"

namespace picture_files {

// The smallest rectangle holding every pixel that differs between two
// pictures of width x height, row by row from the top left; empty when
// they are the same.
struct ChangedRectangle
{
    int left, top, right, bottom; // right and bottom just outside

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left; }
};

ChangedRectangle ChangedBetween(const generator::TColor* now, const generator::TColor* before, int width, int height);

// Row y of a picture width pixels wide.
inline const generator::TColor* PictureRow(const generator::TColor* pixels, int width, int y)
{
    return pixels + static_cast<std::ptrdiff_t>(y) * width;
}

// Copies the rectangle of `from` into `to`, both width pixels wide: what a
// viewer shows after a frame that changed only there.
void CopyRectangle(const generator::TColor* from, generator::TColor* to, int width, const ChangedRectangle& area);

} // namespace picture_files
