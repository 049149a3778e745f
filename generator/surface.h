#pragma once

#include "palette.h"

#include <cstdint>
#include <vector>

// The drawing surface: a 780 x 550 bitmap of TColor, row by row from the top
// left. Besides the pixels it counts the set-pixel calls it was sent and how
// many of them fell on it, since most orbits wander off the picture.
class Surface
{
public:
    static constexpr int Width = 780;
    static constexpr int Height = 550;
    // Rectangles are outlined in the pen colour, which nothing changes.
    static constexpr TColor PenColor = clBlack;

    Surface() : pixels_(std::size_t{Width} * Height, clBlack) {}

    // Paints the rectangle from (x1, y1) up to but not including column x2
    // and row y2: a one-pixel outline in PenColor, the inside in brush.
    void FillRect(int x1, int y1, int x2, int y2, TColor brush);

    // Pixels off the surface are dropped.
    void SetPixel(int x, int y, TColor color)
    {
        const bool inside = static_cast<unsigned>(x) < unsigned{Width} && static_cast<unsigned>(y) < unsigned{Height};
        if (inside)
            pixels_[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)] = color;
        // Counted without a branch: a conditional increment of a member
        // becomes a load and store on every call.
        ++setPixelCalls_;
        pixelsInside_ += inside;
    }

    TColor Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)]; }
    const TColor* Bits() const { return pixels_.data(); }

    std::int64_t SetPixelCalls() const { return setPixelCalls_; }
    std::int64_t PixelsInside() const { return pixelsInside_; }

private:
    std::vector<TColor> pixels_;
    std::int64_t setPixelCalls_ = 0;
    std::int64_t pixelsInside_ = 0;
};
