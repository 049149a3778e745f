#include "generator/surface.h"

#include <algorithm>

namespace generator {

void Surface::Resize(PictureScale scale)
{
    // Only a surface not yet sized has no pixels.
    if (scale == scale_ && !pixels_.empty())
        return;
    scale_ = scale;
    width_ = static_cast<std::size_t>(scale.Width());
    height_ = static_cast<std::size_t>(scale.Height());
    // Released before the new size is taken, so that growing never holds
    // both.
    pixels_ = {};
    pixels_.assign(width_ * height_, clBlack);
}

void Surface::FillRect(int x1, int y1, int x2, int y2, TColor color)
{
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, Width());
    const int bottom = std::min(y2, Height());
    for (int y = top; y < bottom; ++y) {
        TColor* const row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        std::fill(row + left, row + std::max(left, right), color);
    }
}

} // namespace generator
