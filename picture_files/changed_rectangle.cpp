/*
 * Finds the part of a picture that differs from an earlier one and copies just that part, so a
 * caller can keep a running copy up to date.
 */
#include "picture_files/changed_rectangle.h"

#include <algorithm>
#include <cstring>

using generator::TColor;

namespace picture_files {

ChangedRectangle ChangedBetween(const TColor* now, const TColor* before, int width, int height)
{
    // Starts inside out, so the first differing row sets every edge, and two equal pictures leave
    // right at 0, which reads as empty.
    ChangedRectangle changed{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const TColor* rowNow = PictureRow(now, width, y);
        const TColor* rowBefore = PictureRow(before, width, y);
        // Also what stops the two scans below: they have no bounds check and rely on a differing
        // pixel in the row.
        if (std::memcmp(rowNow, rowBefore, static_cast<std::size_t>(width) * sizeof(TColor)) == 0)
            continue;
        int first = 0;
        while (rowNow[first] == rowBefore[first])
            ++first;
        int last = width - 1;
        while (rowNow[last] == rowBefore[last])
            --last;
        changed.left = std::min(changed.left, first);
        changed.right = std::max(changed.right, last + 1);
        changed.top = std::min(changed.top, y);
        changed.bottom = y + 1;
    }
    return changed;
}

void CopyRectangle(const TColor* from, TColor* to, int width, const ChangedRectangle& area)
{
    for (int y = area.top; y < area.bottom; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * width + area.left, PictureRow(from, width, y) + area.left,
                    static_cast<std::size_t>(area.Width()) * sizeof(TColor));
}

} // namespace picture_files
