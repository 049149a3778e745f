/*
 * Pins the pictures at scale 1 to recorded results: for four combinations of options and draws,
 * the size, the two counts and a hash of the colours must come out as listed. A change to the
 * drawing code that alters a single pixel's colour is expected to show here, even if other ways of
 * drawing change along with it.
 */
#include "generator/drawing_run.h"
#include "generator/offscreen_host.h"
#include "generator/scripted_random.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using generator::DrawPicture;
using generator::OffscreenHost;
using generator::PictureScale;
using generator::RunOptions;
using generator::ScriptedRandom;
using generator::Surface;
using generator::TColor;

namespace {

// FNV-1a over the picture as the red, green and blue bytes of its PNG rows.
std::uint64_t RgbHash(const Surface& surface)
{
    std::uint64_t hash = 0xCBF29CE484222325;
    for (std::size_t pixel = 0; pixel < surface.PixelCount(); ++pixel) {
        const TColor colour = surface.Bits()[pixel];
        // Red, green, blue, from the lowest byte up: 0xC80037 feeds 0x37, 0x00, 0xC8. The order of
        // the bytes, and of the XOR before the multiplication, is part of the recorded hashes.
        for (const int shift : {0, 8, 16}) {
            hash ^= (colour >> shift) & 0xFF;
            hash *= 0x100000001B3;
        }
    }
    return hash;
}

struct TodaysPicture
{
    const char* name;
    RunOptions options;
    std::vector<int> draws;
    std::int64_t points;
    std::int64_t inside;
    // Holds only for these options and draws together; a change to either needs new counts and a
    // new hash.
    std::uint64_t hash;
};

class ScaleOne : public testing::TestWithParam<TodaysPicture>
{
};

// The hashes and counts are those of the renderer as it was before pictures
// came in more than one size.
TEST_P(ScaleOne, DrawsThePictureDrawnBeforeThereWereScales)
{
    const TodaysPicture& picture = GetParam();
    // Keeps a row with another scale out of the table, as the sizes below are those of scale 1.
    ASSERT_EQ(picture.options.scale, PictureScale());
    ScriptedRandom random(picture.draws);
    OffscreenHost host(random, picture.options);
    DrawPicture(host);
    EXPECT_EQ(host.Picture().Width(), 780);
    EXPECT_EQ(host.Picture().Height(), 550);
    // The counts narrow down a failure: if they hold and the hash does not, the likely difference
    // is in colours or positions and not in the number of points.
    EXPECT_EQ(host.Picture().SetPixelCalls(), picture.points);
    EXPECT_EQ(host.Picture().PixelsInside(), picture.inside);
    EXPECT_EQ(RgbHash(host.Picture()), picture.hash);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ScaleOne,
    testing::Values(TodaysPicture{"Default", {}, {4711, 1, 1, 40, 160}, 139381, 136807, 0x2f32f0f25ca9c6c1},
                    TodaysPicture{"Intensified", {false, true}, {815, 0, 0, 20, 90}, 446816, 441601, 0xb65974cf3369977b},
                    TodaysPicture{"Extra", {true, false}, {4711, 12, 3, 20, 7, 1, 0, 40, 160}, 228286, 221748, 0xb93f9e576006d784},
                    TodaysPicture{"ExtraIntensified", {true, true}, {815, 24, 0, 16, 9, 0, 1, 20, 90}, 439222, 434674,
                                  0x40f5ecef7215352a}),
    CaseName());

} // namespace
