// Where an orbit step's cycles go on the FPU: the orbit loop built up part by
// part on long orbits that neither escape nor repeat, then the product's
// TraceOrbit on the same sweep, on the frames of real pictures, and the whole
// drawing run on one core. The parts are written out here rather than taken
// from orbit.cpp, whose loop cannot be taken apart without slowing it.
#include "generator/drawing_run.h"
#include "generator/extended_precision.h"
#include "generator/offscreen_host.h"
#include "generator/orbit.h"
#include "generator/scripted_random.h"
#include "generator/split_orbit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using generator::DrawPicture;
using generator::Extended;
using generator::ExtendedPrecision;
using generator::FramePoints;
using generator::MapShape;
using generator::OffscreenHost;
using generator::PictureScale;
using generator::Ratio;
using generator::RunOptions;
using generator::ScriptedRandom;
using generator::SplitOrbit;
using generator::TraceOrbit;
using generator::Twice;

namespace {

using Clock = std::chrono::steady_clock;
using namespace generator::orbit_rules;

constexpr int Repetitions = 9;
// Frames count from 0, so a sweep has 3001 of them; steps likewise run from 0 to 1800, 1801 in
// all.
constexpr int LastFrame = 3000;
constexpr int LastStep = 1800;
constexpr PixelGrid Grid = GridAtScale(PictureScale());

// The shortest run is taken, not the mean, since interruptions by other work can only lengthen a
// run.
double BestSeconds(const std::function<void()>& work)
{
    double best = 1e9;
    for (int repetition = 0; repetition < Repetitions; ++repetition) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// The core's own clock, which a virtual machine's reported frequency need
// not be: a chain of dependent integer additions takes one cycle each.
double CyclesPerSecond()
{
    // Must be a multiple of 8, as each pass of the loop below adds eight times. The operand is
    // both read and written, which chains every addition to the one before, and volatile keeps the
    // compiler from dropping them.
    constexpr long Additions = 400'000'000;
    const double seconds = BestSeconds([] {
        long sum = 0;
        for (long added = 0; added < Additions; added += 8)
            asm volatile("add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
                         "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0"
                         : "+r"(sum));
    });
    return Additions / seconds;
}

// Bits that can be combined, passed as a template argument so that each combination is compiled as
// a loop of its own.
enum LoopParts {
    ChainOnly = 0,
    EscapeTest = 1,
    SplitRecord = 2,
    RepeatTest = 4,
    PixelRounding = 8,
    WholeLoop = EscapeTest | SplitRecord | RepeatTest | PixelRounding,
};

// z^2 + c with x^2 - y^2 written as (x - y) * (x + y), which needs one multiplication instead of
// two.
struct UnitMap
{
    Extended NextX(Extended x, Extended y, Extended cx) const { return (x - y) * (x + y) + cx; }
    Extended NextY(Extended x, Extended y, Extended cy) const { return Twice(x) * y + cy; }
};

// The same shape with general factors: the next x takes four multiplications instead of one. twoK2
// already contains the factor 2, so no doubling is left to do in the next y.
struct CoefficientMap
{
    Extended k1 = Ratio(9, 20), twoK2 = Ratio(13, 10), k3 = Ratio(11, 20), k4 = Ratio(7, 5);
    Extended NextX(Extended x, Extended y, Extended cx) const { return (k4 * x - k1 * y) * (k3 * x + y) + cx; }
    Extended NextY(Extended x, Extended y, Extended cy) const { return (twoK2 * x) * y + cy; }
};

// Parts not chosen are left out at compile time and cost nothing, not even a branch. noinline
// keeps each loop apart from its caller, so that the compiler cannot specialise it for the
// caller's values. Returns the step at which an escape or repeats ended the orbit, or LastStep + 1
// when it ran to the end.
template <int Parts, typename Map>
[[gnu::noinline]] int TraceParts(SplitOrbit& orbit, const Map& map, Extended cx, Extended cy)
{
    // The orbit starts at c itself, the point that follows 0, so step 0 already tests c.
    orbit.Put(0, cx, cy);
    orbit.Start();
    Extended x = cx;
    Extended y = cy;
    int hits = 0;
    int step = 0;
    for (; step <= LastStep; ++step) {
        if constexpr ((Parts & EscapeTest) != 0) {
            if constexpr ((Parts & SplitRecord) != 0) {
                // The split record is asked first, and the x87 sum of squares is worked out only
                // when it cannot rule an escape out. The exact comparison alone decides whether
                // the orbit ends.
                if (orbit.MayEscape(step) && x * x + y * y >= EscapeRadiusSquared)
                    break;
            } else if (x * x + y * y >= EscapeRadiusSquared) {
                break;
            }
        }
        // Both coordinates are computed before either is stored, as the next y still needs the old
        // x.
        const Extended nextX = map.NextX(x, y, cx);
        const Extended nextY = map.NextY(x, y, cy);
        if constexpr ((Parts & SplitRecord) != 0)
            orbit.Put(step + 1, nextX, nextY);
        if constexpr ((Parts & RepeatTest) != 0) {
            // Hits add up over the whole orbit, and it stops only once they exceed HitsBeforeStop,
            // not at the first one.
            hits += orbit.RepeatHits(step);
            if (hits > HitsBeforeStop)
                break;
        }
        x = nextX;
        y = nextY;
        if constexpr ((Parts & PixelRounding) != 0)
            orbit.RoundPixel(step + 1, x, y);
    }
    // With ChainOnly nothing else uses the last point. Storing it in a volatile forces the
    // compiler to compute the chain.
    volatile long double kept = x + y;
    static_cast<void>(kept);
    return step;
}

// Along the real axis from -1.45 to -1.55 every orbit stays within |z|^2 < 3
// and never returns exactly to a point: each frame takes all its steps.
Extended LongOrbitC(int frame)
{
    // Frame 0 gives -1.45, frame 1500 gives -1.5 and frame 3000 gives -1.55.
    return (Ratio(-1, 10) * frame) / LastFrame - Ratio(29, 20);
}

template <int Parts, typename Map = UnitMap>
double CyclesPerStepOfParts(double cyclesPerSecond)
{
    const ExtendedPrecision precision;
    SplitOrbit orbit(LastStep, Grid);
    long steps = 0;
    const double seconds = BestSeconds([&] {
        // Reset in each repetition, so that steps holds the count of one run, to match the time of
        // the best one. 0.03 s at 4 GHz over 6,000,000 steps would give 20 cycles per step.
        steps = 0;
        for (int frame = 0; frame <= LastFrame; ++frame)
            steps += TraceParts<Parts>(orbit, Map{}, LongOrbitC(frame), 0) + 1;
    });
    return seconds * cyclesPerSecond / static_cast<double>(steps);
}

// The straight line c moves along from the first frame to the last. With cx from -1.3 to 0.5,
// frame 1500 has (1.8 * 1500) / 3000 - 1.3 = -0.4.
struct Sweep
{
    Extended cxStart, cxEnd, cyStart, cyEnd;
};

// Every frame of a sweep traced, nothing plotted. A step is a point plotted
// or the escape that ends an orbit.
double CyclesPerStepOfTrace(const Sweep& sweep, double cyclesPerSecond)
{
    const ExtendedPrecision precision;
    FramePoints points;
    long steps = 0;
    const double seconds = BestSeconds([&] {
        steps = 0;
        for (int frame = 0; frame <= LastFrame; ++frame) {
            // Emptied before each frame, so that the size read afterwards counts this frame's
            // points alone.
            points.Clear();
            TraceOrbit(points, MapShape{}, ((sweep.cxEnd - sweep.cxStart) * frame) / LastFrame + sweep.cxStart,
                       ((sweep.cyEnd - sweep.cyStart) * frame) / LastFrame + sweep.cyStart, LastStep, Grid);
            steps += static_cast<long>(points.x.size()) + 1;
        }
    });
    return seconds * cyclesPerSecond / static_cast<double>(steps);
}

// Random source and host are made anew in each repetition, so that every run starts at the first
// draw and draws the same picture. Making them is part of the time.
double CyclesPerStepOfDrawing(const std::vector<int>& draws, long steps, double cyclesPerSecond)
{
    const double seconds = BestSeconds([&] {
        ScriptedRandom random(draws);
        OffscreenHost host(random, RunOptions{false, true});
        DrawPicture(host);
    });
    return seconds * cyclesPerSecond / static_cast<double>(steps);
}

// Draws the picture once, untimed, only to count its steps.
long StepsOfDrawing(const std::vector<int>& draws)
{
    ScriptedRandom random(draws);
    OffscreenHost host(random, RunOptions{false, true});
    DrawPicture(host);
    // Each of the 3001 frames ends with one step that plots nothing.
    return host.Picture().SetPixelCalls() + LastFrame + 1;
}

// draws and sweep describe the same picture in two ways: the first feeds DrawPicture, the second
// TraceOrbit. Change one and the other has to follow, or the two figures printed below it belong
// to different orbits.
struct RealPicture
{
    const char* name;
    std::vector<int> draws;
    Sweep sweep;
};

} // namespace

int main()
{
    // Measured first, since all later figures turn seconds into cycles with it.
    const double cyclesPerSecond = CyclesPerSecond();
    std::printf("core clock %.2f GHz; cycles per orbit step, best of %d runs\n\n", cyclesPerSecond / 1e9, Repetitions);

    std::printf("Long orbits (-1.45 ... -1.55, every frame 1801 steps):\n");
    // Except for the coefficient line, which compares with the first alone, each line up to the
    // whole loop adds to the parts before it, so the difference between two lines shows what the
    // change costs.
    std::printf("  %-44s %6.1f\n", "x87 chain of z^2 + c alone", CyclesPerStepOfParts<ChainOnly>(cyclesPerSecond));
    std::printf("  %-44s %6.1f\n", "x87 chain with four coefficients alone",
                CyclesPerStepOfParts<ChainOnly, CoefficientMap>(cyclesPerSecond));
    std::printf("  %-44s %6.1f\n", "+ escape test on the FPU", CyclesPerStepOfParts<EscapeTest>(cyclesPerSecond));
    std::printf("  %-44s %6.1f\n", "+ split record, escape pre-test in SSE2",
                CyclesPerStepOfParts<EscapeTest | SplitRecord>(cyclesPerSecond));
    std::printf("  %-44s %6.1f\n", "+ repeat test", CyclesPerStepOfParts<EscapeTest | SplitRecord | RepeatTest>(cyclesPerSecond));
    std::printf("  %-44s %6.1f\n", "+ pixel rounding: the whole orbit loop", CyclesPerStepOfParts<WholeLoop>(cyclesPerSecond));
    // The same values of c as LongOrbitC, with cy at 0 throughout, so this figure can be held
    // against the whole loop above.
    std::printf("  %-44s %6.1f\n", "TraceOrbit (frame set-up, points collected)",
                CyclesPerStepOfTrace({Ratio(-29, 20), Ratio(-31, 20), 0, 0}, cyclesPerSecond));

    const std::vector<RealPicture> pictures = {
        {"4711 1 1 40 160", {4711, 1, 1, 40, 160}, {-Ratio(13, 10), Ratio(1, 2), Ratio(3, 5), -Ratio(3, 5)}},
        {"815 0 0 20 90", {815, 0, 0, 20, 90}, {Ratio(3, 10), -Ratio(2, 5), 1, -1}},
        {"8410 0 0 139 41 (seed 4242)", {8410, 0, 0, 139, 41}, {-Ratio(89, 100), Ratio(9, 100), 1, -1}},
    };
    for (const RealPicture& picture : pictures) {
        std::printf("\nIntensified picture of draws %s (%ld steps):\n", picture.name, StepsOfDrawing(picture.draws));
        std::printf("  %-44s %6.1f\n", "TraceOrbit on its frames", CyclesPerStepOfTrace(picture.sweep, cyclesPerSecond));
        std::printf("  %-44s %6.1f\n", "DrawPicture on one core (+ plotting)",
                    CyclesPerStepOfDrawing(picture.draws, StepsOfDrawing(picture.draws), cyclesPerSecond));
    }
}
