/*
 * Checks that FramePool, with 0 to 8 helpers, hands traced frames to the plot callback one by one,
 * in order, on the thread that called Run. The trace callback fills a FramePoints and the plot
 * callback reads it; the points carry their frame number, so a mixed-up buffer shows. An exception
 * from either callback has to come out of Run.
 */
#include "generator/frame_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using generator::FramePoints;
using generator::FramePool;

namespace {

// Each frame's points name the frame, so the plot can tell which it got.
void TraceFrame(int frame, FramePoints& points)
{
    // Frame 6 adds seven points and frame 7 only one, so points left over in a reused buffer would
    // show as a wrong size.
    for (int point = 0; point <= frame % 7; ++point)
        points.Add(frame, point);
}

class FramePoolWithHelpers : public testing::TestWithParam<int>
{
};

TEST_P(FramePoolWithHelpers, PlotsEveryFrameInOrderOnTheCallingThread)
{
    FramePool pool(GetParam());
    const std::thread::id caller = std::this_thread::get_id();
    // Twice, so that the second run reuses the threads and buffers.
    for (int run = 0; run < 2; ++run) {
        std::vector<int> plotted;
        pool.Run(
            3001, TraceFrame,
            [&](int frame, const FramePoints& points) {
                // A failed ASSERT leaves only the lambda, not the test; the frame is then missing
                // from plotted, and the size check after the run fails too.
                ASSERT_EQ(std::this_thread::get_id(), caller);
                ASSERT_EQ(points.x.size(), static_cast<std::size_t>(frame % 7 + 1));
                for (std::size_t point = 0; point < points.x.size(); ++point) {
                    ASSERT_EQ(points.x[point], frame);
                    ASSERT_EQ(points.y[point], static_cast<std::int32_t>(point));
                }
                plotted.push_back(frame);
            });
        ASSERT_EQ(plotted.size(), 3001u);
        for (int frame = 0; frame < 3001; ++frame)
            ASSERT_EQ(plotted[static_cast<std::size_t>(frame)], frame);
    }
}

TEST_P(FramePoolWithHelpers, AFailingPlotStopsTheRunAndThePoolRunsAgain)
{
    FramePool pool(GetParam());
    int lastPlotted = -1;
    EXPECT_THROW(pool.Run(
                     3001, TraceFrame,
                     [&](int frame, const FramePoints&) {
                         if (frame == 100)
                             throw std::runtime_error("cancelled");
                         // Not reached by the frame that throws, so 99 afterwards means that frame
                         // 99 was plotted and nothing after 100 was.
                         lastPlotted = frame;
                     }),
                 std::runtime_error);
    EXPECT_EQ(lastPlotted, 99);

    // The failed run must leave nothing behind: exactly 50 plots, none of them from the 3001
    // frames before.
    int frames = 0;
    pool.Run(50, TraceFrame, [&](int, const FramePoints&) { ++frames; });
    EXPECT_EQ(frames, 50);
}

TEST_P(FramePoolWithHelpers, AFailingTraceReachesTheCaller)
{
    FramePool pool(GetParam());
    std::atomic<int> beyondFailure = 0;
    int lastPlotted = -1;
    EXPECT_THROW(pool.Run(
                     3001,
                     [&](int frame, FramePoints& points) {
                         if (frame == 500)
                             throw std::runtime_error("no memory");
                         TraceFrame(frame, points);
                     },
                     [&](int frame, const FramePoints&) {
                         lastPlotted = frame;
                         // Adds 1 for a plotted frame from 500 on, so one such frame is noticed
                         // even if a lower one were plotted after it.
                         beyondFailure += frame >= 500;
                     }),
                 std::runtime_error);
    EXPECT_EQ(beyondFailure.load(), 0);
    // Not pinned to 499: the test leaves open how many of the frames before the failing one were
    // plotted when Run throws.
    EXPECT_LT(lastPlotted, 500);
}

INSTANTIATE_TEST_SUITE_P(Helpers, FramePoolWithHelpers, testing::Values(0, 1, 3, 8),
                         [](const testing::TestParamInfo<int>& helpers) { return std::to_string(helpers.param); });

TEST(FramePool, WithoutHelpersStartsNoThread)
{
    FramePool pool(0);
    EXPECT_EQ(pool.Helpers(), 0);
    // A plain vector without a lock will do, since with no helpers the calling thread has to make
    // all ten traces.
    std::vector<std::thread::id> tracers;
    pool.Run(10, [&](int, FramePoints&) { tracers.push_back(std::this_thread::get_id()); }, [](int, const FramePoints&) {});
    EXPECT_EQ(tracers, std::vector<std::thread::id>(10, std::this_thread::get_id()));
}

} // namespace
