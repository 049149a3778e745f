#include "surface.h"

#include <algorithm>

void Surface::FillRect(int x1, int y1, int x2, int y2, TColor brush)
{
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, Width);
    const int bottom = std::min(y2, Height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const bool onOutline = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
            pixels_[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)] = onOutline ? PenColor : brush;
        }
    }
}
