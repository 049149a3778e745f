#include "tests/generator/extended_from_bits.h"
#include "generator/orbit.h"
#include "generator/surface.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using generator::Extended;
using generator::FramePoints;
using generator::MapShape;
using generator::PictureScale;
using generator::Ratio;
using generator::Surface;
using generator::TColor;
using generator::TraceOrbit;
using generator::clBlack;

namespace {

constexpr TColor Colour = 0x123456;

struct OrbitCase
{
    const char* name;
    Extended cx, cy;
    MapShape shape;
    int lastStep;
    std::int64_t expectedPoints;
};

// sqrt(3) rounded to extended.
const Extended SquareRootOfThree = ExtendedFromBits(0x3FFF, 0xDDB3D742C265539E);

// The orbit's points plotted in one colour on an empty surface.
Surface Plotted(const MapShape& shape, Extended cx, Extended cy, int lastStep)
{
    FramePoints points;
    TraceOrbit(points, shape, cx, cy, lastStep, generator::orbit_rules::GridAtScale(PictureScale()));
    Surface surface;
    for (std::size_t point = 0; point < points.x.size(); ++point)
        surface.SetPixel(points.x[point], points.y[point], Colour);
    return surface;
}

const MapShape Distorted{Ratio(9, 20), Ratio(8, 5), Ratio(2, 5), Ratio(21, 20)};

class OrbitLength : public testing::TestWithParam<OrbitCase>
{
};

TEST_P(OrbitLength, PlotsTheExpectedNumberOfPoints)
{
    const OrbitCase& orbit = GetParam();
    const Surface surface = Plotted(orbit.shape, orbit.cx, orbit.cy, orbit.lastStep);
    EXPECT_EQ(surface.SetPixelCalls(), orbit.expectedPoints);
}

INSTANTIATE_TEST_SUITE_P(
    Orbits, OrbitLength,
    testing::Values(
        // c = 0 is a fixed point of every shape: the first step lands on all 11 slots.
        OrbitCase{"FixedPointPlotsNothing", 0, 0, {}, 400, 0},
        OrbitCase{"FixedPointOfDistortedMapPlotsNothing", 0, 0, Distorted, 1800, 0},
        // |c|^2 >= 3 fails the escape test before the first step.
        OrbitCase{"StartOutsideTheRadiusPlotsNothing", Ratio(-149, 100), 1, {}, 400, 0},
        // -1 -> 0 -> -1: the second step lands on the ten slots still holding c.
        OrbitCase{"ReturnToStartStopsAtOnce", -1, 0, {}, 400, 1},
        // i -> -1+i -> -i -> -1+i -> ...: one hit at steps three and four,
        // two at step five, which makes four and ends the orbit unplotted.
        OrbitCase{"HitsPileUpAcrossSteps", 0, 1, {}, 400, 4},
        // A chaotic real orbit that neither escapes nor repeats.
        OrbitCase{"BoundedOrbitStopsAfterLastStep", Ratio(-17, 10), 0, {}, 400, 401},
        OrbitCase{"BoundedIntensifiedOrbitStopsAfterLastStep", Ratio(-17, 10), 0, {}, 1800, 1801},
        // The first step moves y by 2^-10000 only: the squared distance
        // underflows to 0, so that counts as landing on all 11 slots.
        OrbitCase{"DistanceThatUnderflowsCountsAsAHit", 0, PowerOfTwo(-5000), {}, 400, 0},
        // The first step goes to (-2^-1200, 2^-600), whose x is below the
        // smallest double: taken for 0, the point would land on c.
        OrbitCase{"CoordinateBelowEveryDoubleAfterTheFirstStep", 0, PowerOfTwo(-600), {}, 400, 3},
        // |c|^2 is 3 - 2^-62 and 3 + 2^-62: only the last bit decides the
        // escape test, and in double arithmetic both round to below 3.
        OrbitCase{"StartJustInsideTheRadiusTakesOneStep", SquareRootOfThree - PowerOfTwo(-63), 0, {}, 400, 1},
        OrbitCase{"StartJustOutsideTheRadiusPlotsNothing", SquareRootOfThree, 0, {}, 400, 0},
        // Orbits drawn to a fixed point: for many steps their points agree
        // to double precision before they repeat exactly.
        OrbitCase{"RealOrbitConvergingToAFixedPoint", Ratio(1, 5), 0, {}, 1800, 73},
        OrbitCase{"ComplexOrbitConvergingToAFixedPoint", Ratio(-1, 2), Ratio(3, 10), {}, 1800, 251}),
    CaseName());

struct RoundingCase
{
    Extended cx, cy;
    int pixelX, pixelY;
};

// The first point's coordinates land exactly halfway between two pixels.
TEST(OrbitPlot, RoundsHalfwayPointsToEven)
{
    const RoundingCase cases[] = {
        {Ratio(-1, 8), 0, 448, 275},   // x' = -7/64, x' * 480 = -52.5
        {Ratio(-3, 8), 0, 388, 275},   // x' = -15/64, x' * 480 = -112.5
        {0, Ratio(1, 16), 498, 297},   // y' = 1/16, y' * 360 = 22.5
    };
    for (const RoundingCase& rounding : cases) {
        const Surface surface = Plotted({}, rounding.cx, rounding.cy, 0);
        ASSERT_EQ(surface.PixelsInside(), 1);
        EXPECT_EQ(surface.Pixel(rounding.pixelX, rounding.pixelY), Colour) << "c = " << double(rounding.cx) << ", " << double(rounding.cy);
    }
}

TEST(OrbitPlot, EveryPointTakesTheFramesColour)
{
    const Surface surface = Plotted(Distorted, Ratio(-1, 2), Ratio(3, 10), 1800);
    ASSERT_GT(surface.PixelsInside(), 0);
    for (int y = 0; y < Surface::BaseHeight; ++y)
        for (int x = 0; x < Surface::BaseWidth; ++x)
            ASSERT_TRUE(surface.Pixel(x, y) == clBlack || surface.Pixel(x, y) == Colour);
}

} // namespace
