#include "thumbnails/brightest_shrink.h"

#include "generator/surface.h"

#include <gtest/gtest.h>

#include <utility>

using generator::Surface;
using generator::TColor;
using thumbnails::BrightestOfBlocks;

namespace {

QRgb AsRgb(TColor colour)
{
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour >> 16 & 0xFF));
}

QImage ShrinkSurface(const Surface& surface)
{
    return BrightestOfBlocks(surface.Bits(), surface.Width(), surface.Height());
}

} // namespace

TEST(BrightestOfBlocks, IsThePictureShrunkFiveTimesEachWay)
{
    const QImage shrunk = ShrinkSurface(Surface());
    EXPECT_EQ(shrunk.size(), QSize(156, 110));
    EXPECT_EQ(shrunk.size(), QSize(thumbnails::ThumbnailWidth, thumbnails::ThumbnailHeight));
}

TEST(BrightestOfBlocks, KeepsALoneDimPixelInItsOwnColour)
{
    // A one-pixel orbit point, dark blue: an average of its block would be
    // black to the eye.
    constexpr TColor darkBlue = 0x400000;
    Surface surface;
    surface.SetPixel(5 * 7 + 4, 5 * 13 + 3, darkBlue);
    const QImage shrunk = ShrinkSurface(surface);
    for (int y = 0; y < shrunk.height(); ++y) {
        for (int x = 0; x < shrunk.width(); ++x) {
            const bool lit = x == 7 && y == 13;
            ASSERT_EQ(shrunk.pixel(x, y), lit ? AsRgb(darkBlue) : qRgb(0, 0, 0)) << x << "," << y;
        }
    }
}

TEST(BrightestOfBlocks, PicksTheBrightestByLuminanceNotByItsLargestByte)
{
    // Full blue (114 * 255) is darker to the eye than a dim green (587 * 52).
    constexpr TColor blue = 0xFF0000;
    constexpr TColor dimGreen = 0x003400;
    ASSERT_LT(thumbnails::Luminance(blue), thumbnails::Luminance(dimGreen));
    Surface surface;
    surface.SetPixel(0, 0, blue);
    surface.SetPixel(4, 4, dimGreen);
    surface.SetPixel(5, 4, dimGreen);
    surface.SetPixel(9, 0, blue);
    const QImage shrunk = ShrinkSurface(surface);
    EXPECT_EQ(shrunk.pixel(0, 0), AsRgb(dimGreen));
    EXPECT_EQ(shrunk.pixel(1, 0), AsRgb(dimGreen));
}

namespace {

// Two colours of the same luminance, found rather than worked out by hand.
std::pair<TColor, TColor> EquallyBrightColours()
{
    const TColor first = 0x0A0A0A;
    for (TColor red = 0; red < 256; ++red) {
        for (TColor green = 0; green < 256; ++green) {
            for (TColor blue = 0; blue < 256; ++blue) {
                const TColor colour = blue << 16 | green << 8 | red;
                if (colour != first && thumbnails::Luminance(colour) == thumbnails::Luminance(first))
                    return {first, colour};
            }
        }
    }
    return {first, first};
}

} // namespace

TEST(BrightestOfBlocks, GivesTheFirstInReadingOrderOnATie)
{
    const auto [first, second] = EquallyBrightColours();
    ASSERT_NE(first, second);
    Surface surface;
    // Block (0, 0): the first colour a row higher, further right.
    surface.SetPixel(3, 1, first);
    surface.SetPixel(1, 2, second);
    // Block (1, 0): the second colour first on the same row.
    surface.SetPixel(6, 0, second);
    surface.SetPixel(9, 0, first);
    const QImage shrunk = ShrinkSurface(surface);
    EXPECT_EQ(shrunk.pixel(0, 0), AsRgb(first));
    EXPECT_EQ(shrunk.pixel(1, 0), AsRgb(second));
}
