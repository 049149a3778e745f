/*
 * Checks that drawing with a FramePool gives what drawing on one thread gives. At the default
 * scale Draw hashes the surface at each repaint, so the intermediate pictures are compared as well
 * as the last; at larger scales DrawScaled keeps just the final pixels and the counts. Both replay
 * a fixed list of draws, so the number of helpers is the only thing that varies between the runs
 * compared.
 */
#include "generator/drawing_run.h"
#include "generator/offscreen_host.h"
#include "generator/scripted_random.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using generator::DrawPicture;
using generator::FramePool;
using generator::OffscreenHost;
using generator::PictureScale;
using generator::RunOptions;
using generator::ScriptedRandom;
using generator::Surface;
using generator::TColor;

namespace {

// A hash of the whole surface at every repaint, and the counts at the end.
struct RunTrace
{
    // One hash for each repaint, in order, so comparing two of these vectors also compares the
    // number of repaints.
    std::vector<std::uint64_t> repaints;
    std::int64_t points = 0;
    std::int64_t inside = 0;
};

// Two pixels at a time: thousands of repaints are hashed per picture.
std::uint64_t HashOf(const Surface& surface)
{
    std::uint64_t hash = 0;
    const auto pixels = surface.PixelCount();
    // The number of pixels must be even, since each step reads two. The pictures hashed here have
    // 780 * 550 = 429000.
    for (std::size_t pixel = 0; pixel < pixels; pixel += 2) {
        std::uint64_t pair = 0;
        std::memcpy(&pair, surface.Bits() + pixel, sizeof pair);
        // A sum, not a chain, so that the multiplications overlap.
        hash += (pair ^ (pixel * 0x9E3779B97F4A7C15)) * 0xBF58476D1CE4E5B9;
    }
    return hash;
}

// Without a pool the picture is drawn by the single-threaded overload, which supplies the expected
// trace.
RunTrace Draw(const std::vector<int>& draws, RunOptions options, FramePool* frames)
{
    RunTrace trace;
    ScriptedRandom random(draws);
    // The surface is hashed inside the callback because drawing goes on in it afterwards; a
    // reference kept for later would show only the final picture.
    OffscreenHost host(random, options, [&](const Surface& surface) { trace.repaints.push_back(HashOf(surface)); });
    if (frames)
        DrawPicture(host, *frames);
    else
        DrawPicture(host);
    trace.points = host.Picture().SetPixelCalls();
    trace.inside = host.Picture().PixelsInside();
    return trace;
}

struct ParallelCase
{
    const char* name;
    RunOptions options;
    std::vector<int> draws;
};

class DrawPictureOnHelpers : public testing::TestWithParam<ParallelCase>
{
};

// Every repaint shows the same surface as the single-threaded run, with any
// number of helpers, and one pool serves picture after picture.
TEST_P(DrawPictureOnHelpers, ShowsEveryRepaintAsTheSingleThreadedRunDoes)
{
    const ParallelCase& picture = GetParam();
    const RunTrace expected = Draw(picture.draws, picture.options, nullptr);
    // Two empty pictures would agree whatever the pool did, so the reference must have plotted
    // something.
    ASSERT_GT(expected.points, 0);
    for (const int helpers : {1, 7}) {
        FramePool frames(helpers);
        // One helper draws the picture once, since 1 / 3 + 1 = 1; seven draw it 7 / 3 + 1 = 3
        // times on the same pool, so that buffers and threads left from one picture serve the
        // next.
        for (int run = 0; run < helpers / 3 + 1; ++run) {
            const RunTrace actual = Draw(picture.draws, picture.options, &frames);
            EXPECT_EQ(actual.points, expected.points) << helpers << " helpers";
            EXPECT_EQ(actual.inside, expected.inside) << helpers << " helpers";
            EXPECT_EQ(actual.repaints, expected.repaints) << helpers << " helpers";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DrawPictureOnHelpers,
    testing::Values(ParallelCase{"Default", {}, {4711, 1, 1, 40, 160}},
                    ParallelCase{"Intensified", {false, true}, {815, 0, 0, 20, 90}},
                    ParallelCase{"Extra", {true, false}, {4711, 12, 3, 20, 7, 1, 0, 40, 160}},
                    ParallelCase{"ExtraIntensified", {true, true}, {815, 24, 0, 16, 9, 0, 1, 20, 90}}),
    CaseName());

struct ScaledPicture
{
    // Whole pixels and not a HashOf: at scale 235 the picture is 1527 by 1077, an odd number of
    // pixels, which does not divide into pairs.
    std::vector<TColor> pixels;
    std::int64_t points = 0;
    std::int64_t inside = 0;
    int repaints = 0;
};

ScaledPicture DrawScaled(const std::vector<int>& draws, RunOptions options, FramePool& frames)
{
    ScriptedRandom random(draws);
    OffscreenHost host(random, options);
    DrawPicture(host, frames);
    const Surface& surface = host.Picture();
    // The pixels are copied out, since the surface belongs to the host and goes with it when the
    // function returns.
    return {{surface.Bits(), surface.Bits() + surface.PixelCount()}, surface.SetPixelCalls(), surface.PixelsInside(), host.Repaints()};
}

class ScaledPictureOnHelpers : public testing::TestWithParam<ParallelCase>
{
};

// One, two and eight threads draw the same larger picture, at whole and
// fine scales.
TEST_P(ScaledPictureOnHelpers, IsTheSameWithAnyNumberOfThreads)
{
    const ParallelCase& picture = GetParam();
    // A pool without helpers, so the reference takes the same DrawPicture overload as the runs
    // below and differs from them in the threads alone.
    FramePool alone(0);
    const ScaledPicture expected = DrawScaled(picture.draws, picture.options, alone);
    ASSERT_GT(expected.inside, 0);
    for (const int helpers : {1, 7}) {
        FramePool frames(helpers);
        const ScaledPicture actual = DrawScaled(picture.draws, picture.options, frames);
        EXPECT_EQ(actual.points, expected.points) << helpers << " helpers";
        EXPECT_EQ(actual.inside, expected.inside) << helpers << " helpers";
        EXPECT_EQ(actual.repaints, expected.repaints) << helpers << " helpers";
        // Compared inside EXPECT_TRUE, so a failure reports the number of helpers and not the
        // contents of two large vectors.
        EXPECT_TRUE(actual.pixels == expected.pixels) << helpers << " helpers";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledPictureOnHelpers,
    testing::Values(ParallelCase{"DefaultTimesTwo", {false, false, PictureScale::Whole(2)}, {4711, 1, 1, 40, 160}},
                    ParallelCase{"ExtraTimesThree", {true, false, PictureScale::Whole(3)}, {4711, 12, 3, 20, 7, 1, 0, 40, 160}},
                    ParallelCase{"IntensifiedTimesEight", {false, true, PictureScale::Whole(8)}, {815, 0, 0, 20, 90}},
                    ParallelCase{"Extra235", {true, false, PictureScale::Fine(235)}, {4711, 12, 3, 20, 7, 1, 0, 40, 160}}),
    CaseName());

} // namespace
