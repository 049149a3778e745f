/*
 * Checks what a drawing run asks of its host and its random source, in which order, and which
 * pixels it leaves. Two test doubles write into one shared list of events, so the order of calls
 * across both can be read from it after the run. The list must outlive them, as they hold it by
 * reference. The tests of pixels use scripted draws or a seed, and one of them looks at the canvas
 * at every repaint while the picture grows.
 */
#include "generator/drawing_run.h"
#include "generator/offscreen_host.h"
#include "generator/palette.h"
#include "generator/scripted_random.h"
#include "generator/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using generator::DrawBounds;
using generator::DrawPicture;
using generator::DrawingHost;
using generator::OffscreenHost;
using generator::Palette;
using generator::RandomSource;
using generator::RepaintCount;
using generator::RunOptions;
using generator::ScriptedRandom;
using generator::SeededRandom;
using generator::Surface;
using generator::TColor;
using generator::clBlack;

namespace {

// Hands out scripted draws and notes each bound asked for.
class BoundsRecorder final : public RandomSource
{
public:
    explicit BoundsRecorder(std::vector<std::string>& events) : events_(events) {}

    void Reseed() override { events_.push_back("reseed"); }
    int Random(int n) override
    {
        bounds.push_back(n);
        events_.push_back("draw");
        // The draw is the highest value below the bound, such as 199 for 200, so runs are
        // repeatable.
        return n - 1;
    }

    std::vector<int> bounds;

private:
    std::vector<std::string>& events_;
};

// Logs what the run asks of its host and lets a test look at every repaint.
class LoggingHost final : public DrawingHost
{
public:
    LoggingHost(RandomSource& random, RunOptions options, std::vector<std::string>& events)
        : random_(random), options_(options), events_(events)
    {
    }

    void ShowMainWindow() override { events_.push_back("show"); }
    Surface& Canvas() override { return surface; }
    void RepaintNow() override
    {
        events_.push_back("repaint");
        if (onRepaint)
            onRepaint(surface);
    }
    RunOptions Options() override
    {
        // Noted at each call, so that a run reading its options again halfway shows up in the
        // count.
        events_.push_back("options");
        return options_;
    }
    RandomSource& Randomness() override { return random_; }

    Surface surface;
    std::function<void(const Surface&)> onRepaint;

private:
    RandomSource& random_;
    RunOptions options_;
    std::vector<std::string>& events_;
};

int Count(const std::vector<std::string>& events, const std::string& event)
{
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

struct OptionsCase
{
    RunOptions options;
    std::vector<int> bounds;
    int repaints;
};

// GoogleTest finds this by the argument's type and prints a failing case with it, in place of the
// struct's raw bytes.
void PrintTo(const OptionsCase& run, std::ostream* out)
{
    *out << "extra " << run.options.extraFormula << ", intensify " << run.options.intensify;
}

class DrawPictureWithOptions : public testing::TestWithParam<OptionsCase>
{
};

TEST_P(DrawPictureWithOptions, DrawsInOrderAndRepaintsAfterEveryEvenFrame)
{
    const OptionsCase& run = GetParam();
    std::vector<std::string> events;
    BoundsRecorder random(events);
    LoggingHost host(random, run.options, events);
    DrawPicture(host);

    EXPECT_EQ(random.bounds, run.bounds);
    // The table is held against both the run and the functions that foretell it, so the three
    // cannot drift apart.
    EXPECT_EQ(DrawBounds(run.options), run.bounds);
    EXPECT_EQ(Count(events, "repaint"), run.repaints);
    EXPECT_EQ(RepaintCount(run.options), run.repaints);
    EXPECT_EQ(Count(events, "options"), 1) << "options are read once, at the start";
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "show");
    EXPECT_EQ(events.back(), "repaint") << "the last frame is repainted";
}

// The extra formula adds four draws of 25 after the first and leaves the repaints alone; intensify
// does the reverse, raising them from 751 to 1501. Counting even frames from 0, the 751st repaint
// is at frame 1500.
INSTANTIATE_TEST_SUITE_P(
    AllOptions, DrawPictureWithOptions,
    testing::Values(OptionsCase{{false, false}, {10000, 2, 2, 200, 200}, 751},
                    OptionsCase{{false, true}, {10000, 2, 2, 200, 200}, 1501},
                    OptionsCase{{true, false}, {10000, 25, 25, 25, 25, 2, 2, 200, 200}, 751},
                    OptionsCase{{true, true}, {10000, 25, 25, 25, 25, 2, 2, 200, 200}, 1501}));

// A host learns the picture's seed when the run reads its options: the
// window records the picture there, before a pixel of it is drawn.
TEST(DrawPicture, ReseedsBeforeReadingTheOptionsAndDrawing)
{
    std::vector<std::string> events;
    BoundsRecorder random(events);
    LoggingHost host(random, {}, events);
    DrawPicture(host);
    const auto reseed = std::find(events.begin(), events.end(), "reseed");
    const auto options = std::find(events.begin(), events.end(), "options");
    const auto firstDraw = std::find(events.begin(), events.end(), "draw");
    ASSERT_NE(reseed, events.end());
    EXPECT_LT(reseed, options);
    EXPECT_LT(reseed, firstDraw);
    // The search above stops at the first reseed, so a second one later in the run shows only in
    // the count.
    EXPECT_EQ(Count(events, "reseed"), 1);
}

TEST(DrawPicture, WipesTheEarlierPicture)
{
    const std::vector<int> draws{0, 1, 1, 100, 100};
    // Both runs share this source, so the second must be dealt the same five draws for the
    // pictures to match.
    ScriptedRandom random(draws);
    OffscreenHost fresh(random, {});
    DrawPicture(fresh);

    std::vector<std::string> events;
    LoggingHost reused(random, {}, events);
    // White past all four edges, so a pixel the run fails to wipe differs from the fresh picture.
    reused.surface.FillRect(-1, -1, Surface::BaseWidth + 1, Surface::BaseHeight + 1, 0xFFFFFF);
    DrawPicture(reused);
    EXPECT_TRUE(std::equal(fresh.Picture().Bits(), fresh.Picture().Bits() + Surface::BaseWidth * Surface::BaseHeight,
                           reused.surface.Bits()));
}

// Between two repaints only frames f - 1 and f (f even) may have drawn, each in
// its own colour, three ring entries on from the frame before.
TEST(DrawPicture, EachFrameDrawsInItsOwnColour)
{
    const int paletteOffset = 1234;
    for (const RunOptions options : {RunOptions{false, false}, RunOptions{true, false}}) {
        // The script follows the order of the bounds: the offset, four draws for the extra formula
        // if it is on, then the last four.
        std::vector<int> draws{paletteOffset};
        if (options.extraFormula)
            draws.insert(draws.end(), {3, 17, 9, 22});
        draws.insert(draws.end(), {1, 0, 30, 170});
        ScriptedRandom random(draws);
        std::vector<std::string> events;
        LoggingHost host(random, options, events);

        // A wiped canvas is black, so the first comparison finds just what frame 0 drew.
        std::vector<TColor> previous(std::size_t{Surface::BaseWidth} * Surface::BaseHeight, clBlack);
        int frame = 0;
        std::int64_t changedPixels = 0;
        host.onRepaint = [&](const Surface& surface) {
            const TColor thisFrame = Palette[3 * frame + paletteOffset];
            // Frame 0 has none before it. At frame 2 the two colours are entries 1240 and 1237.
            const TColor frameBefore = frame > 0 ? Palette[3 * (frame - 1) + paletteOffset] : thisFrame;
            for (std::size_t i = 0; i < previous.size(); ++i) {
                if (surface.Bits()[i] != previous[i]) {
                    ++changedPixels;
                    // A failed assertion leaves only this call of the hook, not the run: the frame
                    // is then not advanced, and its final check fails too.
                    ASSERT_TRUE(surface.Bits()[i] == thisFrame || surface.Bits()[i] == frameBefore)
                        << "pixel " << i << " after frame " << frame;
                }
            }
            previous.assign(surface.Bits(), surface.Bits() + previous.size());
            frame += 2;
        };
        DrawPicture(host);
        // 751 repaints move the frame on by two each. The pixel count below keeps the colour check
        // from passing on an unchanged canvas.
        EXPECT_EQ(frame, 1502);
        EXPECT_GT(changedPixels, 1000);
    }
}

std::vector<TColor> PictureForSeed(std::uint32_t seed, RunOptions options)
{
    SeededRandom random(seed);
    OffscreenHost host(random, options);
    DrawPicture(host);
    // Copies the pixels out, since the host and its picture end with this function.
    return {host.Picture().Bits(), host.Picture().Bits() + Surface::BaseWidth * Surface::BaseHeight};
}

TEST(DrawPicture, SameSeedSamePictureOtherSeedOtherPicture)
{
    EXPECT_EQ(PictureForSeed(43'200'000, {}), PictureForSeed(43'200'000, {}));
    EXPECT_EQ(PictureForSeed(777, {true, false}), PictureForSeed(777, {true, false}));
    EXPECT_NE(PictureForSeed(43'200'000, {}), PictureForSeed(43'200'001, {}));
}

} // namespace
