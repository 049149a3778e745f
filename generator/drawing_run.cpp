/*
 * Draws a picture's random parameters, then hands the frame pool two callbacks: one traces a
 * frame's orbit into a buffer, the other plots that buffer. Tracing needs only the frame number
 * and values fixed before the sweep, so frames can be traced on different threads; canvas and host
 * are left to plotting. DrawBounds and RepaintCount predict a run without making it, so they must
 * change together with the draws and the repaint rule in DrawPicture.
 */
#include "generator/drawing_run.h"

#include "generator/extended_precision.h"
#include "generator/extended_real.h"
#include "generator/orbit.h"
#include "generator/palette.h"

namespace generator {

namespace {

constexpr int PaletteOffsetDraws = 10000;
constexpr int CoefficientDraws = 25;
constexpr int SegmentEndDraws = 200;
constexpr int ColourStepPerFrame = 3;

constexpr Extended FourTenths = Ratio(2, 5);
constexpr Extended Half = Ratio(1, 2);
constexpr Extended ThirteenTenths = Ratio(13, 10);

struct Sweep
{
    int lastFrame;
    int lastStep;
};

Sweep SweepFor(RunOptions options)
{
    return options.intensify ? Sweep{3000, 1800} : Sweep{1500, 400};
}

// One of 0.40, 0.45, ..., 1.60.
Extended DrawCoefficient(RandomSource& random)
{
    return Extended(random.Random(CoefficientDraws)) / 20 + FourTenths;
}

// Makes four draws with the extra formula and none without it, which shifts the place of the
// segment's draws in the random sequence. DrawBounds makes the same distinction.
MapShape DrawShape(RandomSource& random, RunOptions options)
{
    MapShape shape;
    if (options.extraFormula) {
        shape.k1 = DrawCoefficient(random);
        shape.k2 = DrawCoefficient(random);
        shape.k3 = DrawCoefficient(random);
        shape.k4 = DrawCoefficient(random);
    }
    return shape;
}

struct Segment
{
    Extended cxStart, cxEnd, cyStart, cyEnd;
};

// One of from - 0.00, from - 0.01, ..., from - 1.99.
Extended DrawSegmentEnd(RandomSource& random, Extended from)
{
    return from - Extended(random.Random(SegmentEndDraws)) / 100;
}

// Either a horizontal sweep across -1.3 ... 0.5 at two random heights, or a
// vertical one across -1 ... 1 at two random widths.
Segment DrawSegment(RandomSource& random)
{
    Segment segment{};
    // Orientation and direction are drawn before the ends, each in a statement of its own, so the
    // order of the draws is fixed.
    const bool horizontal = random.Random(2) == 1;
    const bool forward = random.Random(2) == 1;
    if (horizontal) {
        segment.cxStart = forward ? -ThirteenTenths : Half;
        segment.cxEnd = forward ? Half : -ThirteenTenths;
        // Heights run from 1.00 down to -0.99.
        segment.cyStart = DrawSegmentEnd(random, 1);
        segment.cyEnd = DrawSegmentEnd(random, 1);
    } else {
        segment.cyStart = forward ? -1 : 1;
        segment.cyEnd = forward ? 1 : -1;
        // Widths run from 0.50 down to -1.49.
        segment.cxStart = DrawSegmentEnd(random, Half);
        segment.cxEnd = DrawSegmentEnd(random, Half);
    }
    return segment;
}

// Frame 0 gives start. From -1.3 to 0.5, frame 750 of 1500 gives 1.8 * 750 / 1500 - 1.3 = -0.4.
// The order of the operations matters: another one could round differently and change the last
// bits of c, and with them the picture.
Extended AlongSegment(Extended start, Extended end, int frame, int lastFrame)
{
    return ((end - start) * frame) / lastFrame + start;
}

} // namespace

void DrawPicture(DrawingHost& host)
{
    // A pool without helpers traces and plots each frame in turn on this thread.
    FramePool alone(0);
    DrawPicture(host, alone);
}

void DrawPicture(DrawingHost& host, FramePool& frames)
{
    // Declared first so that it covers the parameter arithmetic as well as the frames, and is
    // destroyed last.
    const ExtendedPrecision precision;
    host.ShowMainWindow();
    // The host sizes its surface; the picture's scale is the surface's.
    Surface& canvas = host.Canvas();
    canvas.FillRect(0, 0, canvas.Width(), canvas.Height(), clBlack);

    RandomSource& random = host.Randomness();
    random.Reseed();
    const RunOptions options = host.Options();
    const orbit_rules::PixelGrid grid = orbit_rules::GridAtScale(canvas.Scale());
    // The palette offset is drawn first, then the coefficients, then the segment. Swapping these
    // lines would give another picture for the same random sequence.
    const int paletteOffset = random.Random(PaletteOffsetDraws);
    const MapShape shape = DrawShape(random, options);
    const Sweep sweep = SweepFor(options);
    const Segment segment = DrawSegment(random);

    // lastFrame is itself drawn, so the count is one more: 1501 frames, or 3001 when intensified.
    frames.Run(
        sweep.lastFrame + 1,
        [&](int frame, FramePoints& points) {
            // Helper threads start with whatever control word they were given;
            // this thread has the run's guard.
            ExtendedPrecision::HoldOnThisThread();
            const Extended cx = AlongSegment(segment.cxStart, segment.cxEnd, frame, sweep.lastFrame);
            const Extended cy = AlongSegment(segment.cyStart, segment.cyEnd, frame, sweep.lastFrame);
            TraceOrbit(points, shape, cx, cy, sweep.lastStep, grid);
        },
        [&](int frame, const FramePoints& points) {
            // The largest index is 3 * 3000 + 9999 = 18999, so a longer sweep or a larger step
            // needs a longer palette.
            const TColor colour = Palette[static_cast<std::size_t>(ColourStepPerFrame * frame + paletteOffset)];
            for (std::size_t point = 0; point < points.x.size(); ++point)
                canvas.SetPixel(points.x[point], points.y[point], colour);
            if (frame % 2 == 0)
                host.RepaintNow();
        });
}

// After every even frame, and the last frame is even.
int RepaintCount(RunOptions options)
{
    // Frames 0, 2, ..., 1500 make 751 repaints; an intensified run makes 1501.
    return SweepFor(options).lastFrame / 2 + 1;
}

std::vector<int> DrawBounds(RunOptions options)
{
    std::vector<int> bounds{PaletteOffsetDraws};
    if (options.extraFormula)
        bounds.insert(bounds.end(), 4, CoefficientDraws);
    bounds.insert(bounds.end(), {2, 2, SegmentEndDraws, SegmentEndDraws});
    return bounds;
}

} // namespace generator
