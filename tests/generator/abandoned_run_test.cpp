#include "generator/drawing_run.h"
#include "generator/offscreen_host.h"
#include "generator/scripted_random.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using generator::DrawPicture;
using generator::FramePool;
using generator::OffscreenHost;
using generator::RepaintCount;
using generator::RunOptions;
using generator::ScriptedRandom;
using generator::Surface;

namespace {

// What the window throws from a repaint to leave a picture it no longer wants.
struct Abandoned
{
};

const std::vector<int> Draws{4711, 1, 1, 40, 160};
constexpr RunOptions Options{};

struct AbandonCase
{
    const char* name;
    int helpers;
    int abandonAtRepaint;
};

class AbandonedRun : public testing::TestWithParam<AbandonCase>
{
};

// A run left by an exception from the host must drain the helpers of the
// frames they had in hand and leave the pool as it was: the next picture on
// the same pool is exactly the one a fresh pool draws.
TEST_P(AbandonedRun, LeavesThePoolReadyForTheNextPicture)
{
    const AbandonCase& abandon = GetParam();
    ScriptedRandom freshRandom(Draws);
    OffscreenHost fresh(freshRandom, Options);
    FramePool freshFrames(abandon.helpers);
    DrawPicture(fresh, freshFrames);

    FramePool frames(abandon.helpers);
    ScriptedRandom firstRandom(Draws);
    int repaints = 0;
    OffscreenHost first(firstRandom, Options, [&](const Surface&) {
        if (repaints++ == abandon.abandonAtRepaint)
            throw Abandoned{};
    });
    EXPECT_THROW(DrawPicture(first, frames), Abandoned);
    EXPECT_EQ(repaints, abandon.abandonAtRepaint + 1);

    ScriptedRandom againRandom(Draws);
    OffscreenHost again(againRandom, Options);
    DrawPicture(again, frames);
    EXPECT_EQ(again.Repaints(), RepaintCount(Options));
    EXPECT_EQ(again.Picture().SetPixelCalls(), fresh.Picture().SetPixelCalls());
    const std::size_t pixels = fresh.Picture().PixelCount();
    EXPECT_TRUE(std::equal(again.Picture().Bits(), again.Picture().Bits() + pixels, fresh.Picture().Bits()));
}

INSTANTIATE_TEST_SUITE_P(
    Repaints, AbandonedRun,
    testing::Values(AbandonCase{"AloneAtTheFirstRepaint", 0, 0}, AbandonCase{"AloneHalfway", 0, 375},
                    AbandonCase{"OneHelperAtTheFirstRepaint", 1, 0}, AbandonCase{"OneHelperHalfway", 1, 375},
                    AbandonCase{"SevenHelpersAtTheFirstRepaint", 7, 0}, AbandonCase{"SevenHelpersHalfway", 7, 375},
                    AbandonCase{"SevenHelpersAtTheLastRepaint", 7, 750}),
    CaseName());

} // namespace
