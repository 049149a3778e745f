/*
 * Draws pictures twice, with DrawPicture and with the reference DrawPictureLiterally, and requires
 * the same pixels, counts and repaints. A picture is fixed by its options and its list of draws,
 * which ScriptedRandom feeds to an OffscreenHost. The lists come from seeded dice, from
 * hand-picked extremes and from a table of scales, and all of them end in ExpectSamePicture.
 */
#include "generator/drawing_run.h"
#include "reference/literal_drawing_run.h"
#include "generator/offscreen_host.h"
#include "generator/scripted_random.h"
#include "generator/seeded_random.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using generator::DrawBounds;
using generator::DrawPicture;
using generator::OffscreenHost;
using generator::PictureScale;
using generator::RunOptions;
using generator::ScriptedRandom;
using generator::SeededRandom;
using reference::DrawPictureLiterally;

namespace {

// Random draw lists, made from a fixed seed so every run checks the same ones.
std::vector<std::vector<int>> DrawLists(RunOptions options, int count)
{
    // The constant seed makes a failure repeatable. Changing it, or the order of the loops below,
    // replaces the lists that are checked.
    SeededRandom dice(20261217);
    dice.Reseed();
    std::vector<std::vector<int>> lists;
    for (int i = 0; i < count; ++i) {
        std::vector<int> draws;
        // One draw for each bound, in the order DrawBounds gives them, so a list's length follows
        // the options: the lists written out below have five draws, or nine with the extra
        // formula.
        for (int bound : DrawBounds(options))
            draws.push_back(dice.Random(bound));
        lists.push_back(draws);
    }
    return lists;
}

void ExpectSamePicture(const std::vector<int>& draws, RunOptions options)
{
    // Each run gets a source of its own over the same list. With a shared one the second run would
    // go on where the first stopped and draw another picture.
    ScriptedRandom fastDraws(draws), literalDraws(draws);
    OffscreenHost fast(fastDraws, options), literal(literalDraws, options);
    DrawPicture(fast);
    DrawPictureLiterally(literal);

    // The sizes must agree before the pixels are compared: std::mismatch below takes its length
    // from the fast picture alone and would read past the end of a smaller literal one.
    ASSERT_EQ(fast.Picture().Width(), literal.Picture().Width());
    ASSERT_EQ(fast.Picture().Height(), literal.Picture().Height());
    const auto pixels = fast.Picture().PixelCount();
    // Pixels lie row by row, so the message turns an index into x by remainder and y by division:
    // at width 780, index 1000 is pixel 220, 1.
    const auto mismatch = std::mismatch(fast.Picture().Bits(), fast.Picture().Bits() + pixels, literal.Picture().Bits());
    EXPECT_EQ(mismatch.first, fast.Picture().Bits() + pixels)
        << "first differing pixel " << (mismatch.first - fast.Picture().Bits()) % fast.Picture().Width() << ", "
        << (mismatch.first - fast.Picture().Bits()) / fast.Picture().Width();
    // The counts catch what the final pixels hide, such as a point plotted twice in the same
    // colour or covered by a later one.
    EXPECT_EQ(fast.Picture().SetPixelCalls(), literal.Picture().SetPixelCalls());
    EXPECT_EQ(fast.Picture().PixelsInside(), literal.Picture().PixelsInside());
    EXPECT_EQ(fast.Repaints(), literal.Repaints());
}

struct AgreementCase
{
    RunOptions options;
    int pictures;
};

void PrintTo(const AgreementCase& agreement, std::ostream* out)
{
    *out << agreement.pictures << " pictures, extra " << agreement.options.extraFormula << ", intensify " << agreement.options.intensify;
}

class FastRunMatchesLiteralRun : public testing::TestWithParam<AgreementCase>
{
};

TEST_P(FastRunMatchesLiteralRun, OnRandomDraws)
{
    const AgreementCase& agreement = GetParam();
    for (const auto& draws : DrawLists(agreement.options, agreement.pictures)) {
        // Prints the draws with a failure, so that the picture can be drawn again on its own.
        SCOPED_TRACE(testing::PrintToString(draws));
        ExpectSamePicture(draws, agreement.options);
    }
}

// Comes to 24 + 24 + 4 + 4 = 56 lists, each drawn by both runs.
INSTANTIATE_TEST_SUITE_P(AllOptions, FastRunMatchesLiteralRun,
                         testing::Values(AgreementCase{{false, false}, 24}, AgreementCase{{true, false}, 24},
                                         AgreementCase{{false, true}, 4}, AgreementCase{{true, true}, 4}));

// Sweeps through c = 0, where coordinates are exactly zero for a whole frame,
// and the sweep ends where every draw is at its extreme.
TEST(FastRunMatchesLiteralRun, OnSweepsThroughZeroAndTheExtremes)
{
    // Five draws each, for the default options. This is a plain TEST, so these lists run once and
    // not once for each AgreementCase.
    const std::vector<std::vector<int>> defaultDraws = {
        {0, 0, 0, 50, 50}, {0, 0, 1, 50, 50}, {9999, 1, 1, 100, 100}, {9999, 1, 0, 0, 199}, {5000, 0, 1, 199, 0}, {1, 1, 0, 199, 199},
    };
    for (const auto& draws : defaultDraws)
        ExpectSamePicture(draws, {});
    // Nine draws each, which is why these go with the extra formula switched on; 24 is the highest
    // value the lists give the additional draws.
    const std::vector<std::vector<int>> extraDraws = {
        {0, 0, 0, 0, 0, 0, 0, 50, 50}, {9999, 24, 24, 24, 24, 1, 1, 100, 100}, {42, 12, 12, 12, 12, 0, 1, 50, 50},
    };
    for (const auto& draws : extraDraws)
        ExpectSamePicture(draws, {true, false});
}

struct ScaledCase
{
    const char* name;
    RunOptions options;
    // Must have as many draws as the options ask for: five, or nine with the extra formula.
    std::vector<int> draws;
};

class FastRunMatchesLiteralRunAtScale : public testing::TestWithParam<ScaledCase>
{
};

// On a larger surface every pixel comes from a product by a larger integer,
// rounded afresh: points that shared a pixel split, and ties fall on other
// points, so each scale is a picture of its own.
TEST_P(FastRunMatchesLiteralRunAtScale, InPixelsAndCounts)
{
    ExpectSamePicture(GetParam().draws, GetParam().options);
}

// Whole counts in units and Fine in 120ths, so Fine(121) is one step above scale 1 and Fine(959)
// one step below Whole(8), which is 960. Some draws return at several scales, such as {4711, 1, 1,
// 40, 160} at 2 and at 121/120, so a failure at only one of them points to the scaling.
INSTANTIATE_TEST_SUITE_P(
    Scales, FastRunMatchesLiteralRunAtScale,
    testing::Values(ScaledCase{"DefaultTimesTwo", {false, false, PictureScale::Whole(2)}, {4711, 1, 1, 40, 160}},
                    ScaledCase{"DefaultTimesThree", {false, false, PictureScale::Whole(3)}, {815, 0, 0, 20, 90}},
                    ScaledCase{"DefaultTimesEight", {false, false, PictureScale::Whole(8)}, {9999, 1, 0, 0, 199}},
                    ScaledCase{"ThroughZeroTimesThree", {false, false, PictureScale::Whole(3)}, {0, 0, 1, 50, 50}},
                    ScaledCase{"ExtraTimesTwo", {true, false, PictureScale::Whole(2)}, {4711, 12, 3, 20, 7, 1, 0, 40, 160}},
                    ScaledCase{"ExtraTimesEight", {true, false, PictureScale::Whole(8)}, {42, 12, 12, 12, 12, 0, 1, 50, 50}},
                    ScaledCase{"IntensifiedTimesThree", {false, true, PictureScale::Whole(3)}, {815, 0, 0, 20, 90}},
                    ScaledCase{"ExtraIntensifiedTimesEight", {true, true, PictureScale::Whole(8)}, {815, 24, 0, 16, 9, 0, 1, 20, 90}},
                    // Scales between the whole ones: the origin and the
                    // surface's sizes fall between pixels and are rounded
                    // down, the pixels a unit stay whole.
                    ScaledCase{"Default121", {false, false, PictureScale::Fine(121)}, {4711, 1, 1, 40, 160}},
                    ScaledCase{"ThroughZero121", {false, false, PictureScale::Fine(121)}, {0, 0, 1, 50, 50}},
                    ScaledCase{"Default235", {false, false, PictureScale::Fine(235)}, {9999, 1, 0, 0, 199}},
                    ScaledCase{"Extra235", {true, false, PictureScale::Fine(235)}, {4711, 12, 3, 20, 7, 1, 0, 40, 160}},
                    ScaledCase{"Intensified314", {false, true, PictureScale::Fine(314)}, {815, 0, 0, 20, 90}},
                    ScaledCase{"Extra471", {true, false, PictureScale::Fine(471)}, {42, 12, 12, 12, 12, 0, 1, 50, 50}},
                    ScaledCase{"Default959", {false, false, PictureScale::Fine(959)}, {2348, 1, 1, 61, 135}},
                    ScaledCase{"ExtraIntensified959", {true, true, PictureScale::Fine(959)}, {815, 24, 0, 16, 9, 0, 1, 20, 90}}),
    CaseName());

} // namespace
