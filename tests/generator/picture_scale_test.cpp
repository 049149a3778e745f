/*
 * Checks the arithmetic of picture scales, which count in 120ths: the pixel grid that GridAtScale
 * derives from a scale, and the largest scale whose picture fits a screen. Expected grids and
 * sizes are written out as numbers or as multiples of the scale 1 grid, so rounding the wrong way
 * shows as a difference of one pixel.
 */
#include "generator/orbit_rules.h"
#include "generator/picture_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using generator::Extended;
using generator::PictureScale;
using generator::PixelSize;

namespace {

// The pixels a unit are compared as Extended, the type the orbit arithmetic uses, and the origin
// as whole pixels.
void ExpectGrid(const generator::orbit_rules::PixelGrid& grid, int perUnitX, int perUnitY, int originX, int originY)
{
    EXPECT_EQ(grid.pixelsPerUnitX, Extended(perUnitX));
    EXPECT_EQ(grid.pixelsPerUnitY, Extended(perUnitY));
    EXPECT_EQ(grid.originX, originX);
    EXPECT_EQ(grid.originY, originY);
}

// A whole scale N in 120ths is the scale N of the first larger pictures:
// 480 N and 360 N pixels a unit, the origin at (500 N, 275 N).
TEST(PictureScaleGrid, OfAWholeScaleIsTheWholeScalesGrid)
{
    for (int factor = 1; factor <= PictureScale::MaxWhole; ++factor) {
        SCOPED_TRACE(factor);
        const PictureScale whole = PictureScale::Whole(factor);
        EXPECT_EQ(whole, PictureScale::Fine(120 * factor));
        EXPECT_TRUE(whole.IsWhole());
        EXPECT_EQ(whole.WholeFactor(), factor);
        ExpectGrid(generator::orbit_rules::GridAtScale(whole), 480 * factor, 360 * factor, 500 * factor, 275 * factor);
    }
}

// 4 M and 3 M pixels a unit; the origin rounded down: 500 * 235 / 120 is
// 979.17, 275 * 235 / 120 is 538.54.
TEST(PictureScaleGrid, OfAFineScaleHasWholePixelsAUnitAndTheOriginRoundedDown)
{
    ExpectGrid(generator::orbit_rules::GridAtScale(PictureScale::Fine(235)), 940, 705, 979, 538);
    ExpectGrid(generator::orbit_rules::GridAtScale(PictureScale::Fine(121)), 484, 363, 504, 277);
    // Here rounding down matters most: 500 * 959 / 120 is 3995.83 and 275 * 959 / 120 is 2197.71,
    // so rounding to nearest would give 3996 and 2198.
    ExpectGrid(generator::orbit_rules::GridAtScale(PictureScale::Fine(959)), 3836, 2877, 3995, 2197);
    EXPECT_FALSE(PictureScale::Fine(959).IsWhole());
}

struct Screen
{
    PixelSize size;
    // Empty when even scale 1, 780 by 550, does not fit; the picture's size is then not looked at.
    std::optional<int> numerator;
    PixelSize picture;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.size.width << "x" << screen.size.height;
}

class LargestFittingScale : public testing::TestWithParam<Screen>
{
};

TEST_P(LargestFittingScale, FitsTheScreenAndOneMoreWouldNot)
{
    const Screen& screen = GetParam();
    const std::optional<PictureScale> fitted = PictureScale::LargestFitting(screen.size);
    ASSERT_EQ(fitted.has_value(), screen.numerator.has_value());
    if (!fitted)
        return;
    EXPECT_EQ(fitted->Numerator(), *screen.numerator);
    EXPECT_EQ(fitted->Size(), screen.picture);
    // At the largest numerator there is no next scale to try. Below it, one more 120th must
    // overflow the screen in at least one direction, which shows that the fitted scale is the
    // largest.
    if (fitted->Numerator() < PictureScale::MaxNumerator) {
        const PictureScale next = PictureScale::Fine(fitted->Numerator() + 1);
        EXPECT_TRUE(next.Width() > screen.size.width || next.Height() > screen.size.height);
    }
}

// On 1920 by 1080 the height decides: 550 * 235 / 120 is 1077.08, while 236 would give 1081. On
// the upright 1080 by 1920 the width does: 166 gives 1079 and 167 gives 1085. The 20000 square
// stops at the limit of 960, and the last two screens are one pixel too narrow and one too low for
// scale 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, LargestFittingScale,
    testing::Values(Screen{{1920, 1080}, 235, {1527, 1077}}, Screen{{2560, 1440}, 314, {2041, 1439}},
                    Screen{{3840, 2160}, 471, {3061, 2158}}, Screen{{1366, 768}, 167, {1085, 765}},
                    Screen{{1080, 1920}, 166, {1079, 760}}, Screen{{780, 550}, 120, {780, 550}},
                    Screen{{1560, 1100}, 240, {1560, 1100}}, Screen{{20000, 20000}, 960, {6240, 4400}},
                    Screen{{779, 1080}, std::nullopt, {}}, Screen{{1920, 549}, std::nullopt, {}}));

} // namespace
