#include "drawing_run.h"
#include "literal_drawing_run.h"
#include "offscreen_host.h"
#include "scripted_random.h"
#include "seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// Random draw lists, made from a fixed seed so every run checks the same ones.
std::vector<std::vector<int>> DrawLists(RunOptions options, int count)
{
    SeededRandom dice(20261217);
    dice.Reseed();
    std::vector<std::vector<int>> lists;
    for (int i = 0; i < count; ++i) {
        std::vector<int> draws;
        for (int bound : DrawBounds(options))
            draws.push_back(dice.Random(bound));
        lists.push_back(draws);
    }
    return lists;
}

void ExpectSamePicture(const std::vector<int>& draws, RunOptions options)
{
    ScriptedRandom fastDraws(draws), literalDraws(draws);
    OffscreenHost fast(fastDraws, options), literal(literalDraws, options);
    DrawPicture(fast);
    DrawPictureLiterally(literal);

    const auto pixels = std::size_t{Surface::Width} * Surface::Height;
    const auto mismatch = std::mismatch(fast.Picture().Bits(), fast.Picture().Bits() + pixels, literal.Picture().Bits());
    EXPECT_EQ(mismatch.first, fast.Picture().Bits() + pixels)
        << "first differing pixel " << (mismatch.first - fast.Picture().Bits());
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
        SCOPED_TRACE(testing::PrintToString(draws));
        ExpectSamePicture(draws, agreement.options);
    }
}

INSTANTIATE_TEST_SUITE_P(AllOptions, FastRunMatchesLiteralRun,
                         testing::Values(AgreementCase{{false, false}, 24}, AgreementCase{{true, false}, 24},
                                         AgreementCase{{false, true}, 4}, AgreementCase{{true, true}, 4}));

// Sweeps through c = 0, where coordinates are exactly zero for a whole frame,
// and the sweep ends where every draw is at its extreme.
TEST(FastRunMatchesLiteralRun, OnSweepsThroughZeroAndTheExtremes)
{
    const std::vector<std::vector<int>> defaultDraws = {
        {0, 0, 0, 50, 50}, {0, 0, 1, 50, 50}, {9999, 1, 1, 100, 100}, {9999, 1, 0, 0, 199}, {5000, 0, 1, 199, 0}, {1, 1, 0, 199, 199},
    };
    for (const auto& draws : defaultDraws)
        ExpectSamePicture(draws, {});
    const std::vector<std::vector<int>> extraDraws = {
        {0, 0, 0, 0, 0, 0, 0, 50, 50}, {9999, 24, 24, 24, 24, 1, 1, 100, 100}, {42, 12, 12, 12, 12, 0, 1, 50, 50},
    };
    for (const auto& draws : extraDraws)
        ExpectSamePicture(draws, {true, false});
}

} // namespace
