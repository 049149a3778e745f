/*
 * Checks the pixel surface that the generator draws on, through its public calls alone. The plain
 * tests use a default surface of 780 by 550 and pin down clipping, the layout of the pixel buffer
 * and the two tallies kept by SetPixel. The parameterised test then resizes a fresh surface to a
 * listed scale and repeats the edge checks there. Expected sizes are written out as numbers, so
 * the rounding is checked against them and not against a second copy of the formula.
 */
#include "generator/surface.h"

#include <gtest/gtest.h>

#include <ostream>

using generator::PictureScale;
using generator::Surface;
using generator::TColor;
using generator::clBlack;

namespace {

constexpr TColor White = 0xFFFFFF;

TEST(SurfaceSetPixel, DropsPointsOffTheSurfaceButCountsThem)
{
    Surface surface;
    // The points just past an edge matter most: with a plain y * 780 + x offset, (780, 0) would
    // land on (0, 1), which is why every pixel is scanned afterwards.
    const struct
    {
        int x, y;
    } offSurface[] = {{-1, 0}, {0, -1}, {780, 0}, {0, 550}, {780, 550}, {-100000, 100000}};
    for (const auto& point : offSurface)
        surface.SetPixel(point.x, point.y, White);
    for (int y = 0; y < Surface::BaseHeight; ++y)
        for (int x = 0; x < Surface::BaseWidth; ++x)
            ASSERT_EQ(surface.Pixel(x, y), clBlack) << x << "," << y;
    EXPECT_EQ(surface.SetPixelCalls(), 6);
    EXPECT_EQ(surface.PixelsInside(), 0);
}

TEST(SurfaceSetPixel, WritesTheCornersOfTheSurface)
{
    Surface surface;
    surface.SetPixel(0, 0, 1);
    surface.SetPixel(779, 0, 2);
    surface.SetPixel(0, 549, 3);
    surface.SetPixel(779, 549, 4);
    EXPECT_EQ(surface.Pixel(0, 0), 1u);
    EXPECT_EQ(surface.Pixel(779, 0), 2u);
    EXPECT_EQ(surface.Pixel(0, 549), 3u);
    EXPECT_EQ(surface.Pixel(779, 549), 4u);
    // The buffer is row after row without padding, so the bottom right corner is element 428999 of
    // 429000.
    EXPECT_EQ(surface.Bits()[549 * 780 + 779], 4u);
    EXPECT_EQ(surface.PixelsInside(), 4);
}

TEST(SurfaceFillRect, FillsInOneColourAndStopsShortOfTheEnd)
{
    Surface surface;
    surface.FillRect(-5, -5, Surface::BaseWidth + 5, Surface::BaseHeight + 5, White);
    // Right and bottom are exclusive: this covers columns 10 to 13 and rows 20 to 24.
    surface.FillRect(10, 20, 14, 25, 0x123456);
    EXPECT_EQ(surface.Pixel(0, 0), White);
    EXPECT_EQ(surface.Pixel(779, 549), White);
    EXPECT_EQ(surface.Pixel(9, 20), White);
    EXPECT_EQ(surface.Pixel(10, 19), White);
    EXPECT_EQ(surface.Pixel(10, 20), 0x123456u);
    EXPECT_EQ(surface.Pixel(13, 24), 0x123456u);
    EXPECT_EQ(surface.Pixel(11, 21), 0x123456u);
    EXPECT_EQ(surface.Pixel(12, 23), 0x123456u);
    EXPECT_EQ(surface.Pixel(14, 22), White);
    EXPECT_EQ(surface.Pixel(12, 25), White);
}

} // namespace

struct ScaledSize
{
    // Sizes are the base size times the numerator over 120, rounded down: for 121, 780 * 121 / 120
    // = 786.5 gives 786.
    PictureScale scale;
    int width;
    int height;
};

void PrintTo(const ScaledSize& size, std::ostream* out)
{
    *out << size.scale.Numerator() << "/120";
}

class SurfaceAtScale : public testing::TestWithParam<ScaledSize>
{
};

// The last row and column of a larger surface take pixels; one further
// along each way is off it, and a resize to another scale starts black.
TEST_P(SurfaceAtScale, CoversItsScaledSizeRoundedDownAndNoMore)
{
    const ScaledSize& size = GetParam();
    Surface surface;
    // Set before the resize, so that the check of (0, 0) can tell cleared pixels from kept ones.
    surface.SetPixel(0, 0, White);
    surface.Resize(size.scale);
    ASSERT_EQ(surface.Scale(), size.scale);
    ASSERT_EQ(surface.Width(), size.width);
    ASSERT_EQ(surface.Height(), size.height);
    ASSERT_EQ(surface.PixelCount(), static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    EXPECT_EQ(surface.Pixel(0, 0), size.scale == PictureScale() ? White : clBlack) << "a resize to the same scale keeps the pixels";
    const int right = size.width - 1;
    const int bottom = size.height - 1;
    surface.SetPixel(right, bottom, 7);
    surface.SetPixel(right + 1, bottom, 8);
    surface.SetPixel(right, bottom + 1, 9);
    EXPECT_EQ(surface.Pixel(right, bottom), 7u);
    EXPECT_EQ(surface.Bits()[surface.PixelCount() - 1], 7u);
    EXPECT_EQ(surface.Row(bottom)[right], 7u);
    // The tallies carry on across Resize: one call before it and three after, of which the first
    // two landed inside.
    EXPECT_EQ(surface.SetPixelCalls(), 4);
    EXPECT_EQ(surface.PixelsInside(), 2);
}

INSTANTIATE_TEST_SUITE_P(Scales, SurfaceAtScale,
                         testing::Values(ScaledSize{PictureScale::Whole(1), 780, 550}, ScaledSize{PictureScale::Whole(2), 1560, 1100},
                                         ScaledSize{PictureScale::Whole(3), 2340, 1650}, ScaledSize{PictureScale::Whole(8), 6240, 4400},
                                         ScaledSize{PictureScale::Fine(121), 786, 554}, ScaledSize{PictureScale::Fine(235), 1527, 1077},
                                         ScaledSize{PictureScale::Fine(471), 3061, 2158}, ScaledSize{PictureScale::Fine(959), 6233, 4395}));
