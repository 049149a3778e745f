#include "surface.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor White = 0xFFFFFF;

TEST(SurfaceSetPixel, DropsPointsOffTheSurfaceButCountsThem)
{
    Surface surface;
    const struct
    {
        int x, y;
    } offSurface[] = {{-1, 0}, {0, -1}, {780, 0}, {0, 550}, {780, 550}, {-100000, 100000}};
    for (const auto& point : offSurface)
        surface.SetPixel(point.x, point.y, White);
    for (int y = 0; y < Surface::Height; ++y)
        for (int x = 0; x < Surface::Width; ++x)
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
    EXPECT_EQ(surface.Bits()[549 * 780 + 779], 4u);
    EXPECT_EQ(surface.PixelsInside(), 4);
}

TEST(SurfaceFillRect, OutlinesInThePenColourAndStopsShortOfTheEnd)
{
    Surface surface;
    surface.FillRect(0, 0, Surface::Width, Surface::Height, White);
    surface.FillRect(10, 20, 14, 25, 0x123456);
    EXPECT_EQ(surface.Pixel(0, 0), Surface::PenColor);
    EXPECT_EQ(surface.Pixel(779, 549), Surface::PenColor);
    EXPECT_EQ(surface.Pixel(1, 1), White);
    EXPECT_EQ(surface.Pixel(10, 20), Surface::PenColor);
    EXPECT_EQ(surface.Pixel(13, 24), Surface::PenColor);
    EXPECT_EQ(surface.Pixel(11, 21), 0x123456u);
    EXPECT_EQ(surface.Pixel(12, 23), 0x123456u);
    EXPECT_EQ(surface.Pixel(14, 22), White);
    EXPECT_EQ(surface.Pixel(12, 25), White);
}

} // namespace
