#pragma once

#include "generator/palette.h"
#include "generator/picture_scale.h"

#include <cstdint>
#include <vector>

namespace generator {

// The drawing surface: a bitmap of TColor, row by row from the top left,
// 780 x 550 pixels at scale 1 and as many times larger each way as its
// scale, rounded down to whole pixels. Besides the pixels it counts the set-pixel calls it was sent
// and how many of them fell on it, since most orbits wander off the picture.
class Surface
{
public:
    static constexpr int BaseWidth = PictureScale::BaseWidth;
    static constexpr int BaseHeight = PictureScale::BaseHeight;
    // The largest whole scale.
    static constexpr int MaxScale = PictureScale::MaxWhole;

    explicit Surface(PictureScale scale = {}) { Resize(scale); }

    PictureScale Scale() const { return scale_; }
    int Width() const { return static_cast<int>(width_); }
    int Height() const { return static_cast<int>(height_); }
    std::size_t PixelCount() const { return pixels_.size(); }

    // Sizes the surface for scale, all black, unless it has that scale
    // already, when its pixels stay as they are. The counts stay either way.
    void Resize(PictureScale scale);

    // Paints the rectangle from (x1, y1) up to but not including column x2
    // and row y2 in color; what lies off the surface is dropped.
    void FillRect(int x1, int y1, int x2, int y2, TColor color);

    // Pixels off the surface are dropped.
    void SetPixel(int x, int y, TColor color)
    {
        const bool inside = static_cast<std::size_t>(static_cast<unsigned>(x)) < width_ && static_cast<std::size_t>(static_cast<unsigned>(y)) < height_;
        if (inside)
            pixels_[static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)] = color;
        // Counted without a branch: a conditional increment of a member
        // becomes a load and store on every call.
        ++setPixelCalls_;
        pixelsInside_ += inside;
    }

    TColor Pixel(int x, int y) const { return Row(y)[x]; }
    const TColor* Bits() const { return pixels_.data(); }
    const TColor* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    std::int64_t SetPixelCalls() const { return setPixelCalls_; }
    std::int64_t PixelsInside() const { return pixelsInside_; }

private:
    std::vector<TColor> pixels_;
    PictureScale scale_;
    // Of a type no pixel store may alias, so that the plotting loop keeps
    // them in registers instead of loading them again after every pixel.
    std::size_t width_ = 0;
    std::size_t height_ = 0;
    std::int64_t setPixelCalls_ = 0;
    std::int64_t pixelsInside_ = 0;
};

} // namespace generator
