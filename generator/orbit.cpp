#include "generator/orbit.h"

#include "generator/orbit_rules.h"

#if defined(SELVANTO_X87_EXTENDED)
#include "generator/split_orbit.h"
#else
#include "generator/bit_pattern_orbit.h"
#endif

namespace generator {

#if defined(SELVANTO_X87_EXTENDED)
using OrbitRecord = SplitOrbit;
#else
using OrbitRecord = BitPatternOrbit;
#endif

namespace {

using orbit_rules::EscapeRadiusSquared;
using orbit_rules::FirstSlotWritten;
using orbit_rules::HistorySlots;
using orbit_rules::HitsBeforeStop;
using orbit_rules::PixelGrid;
using orbit_rules::RewrittenSlots;

// A step's few operations belong in the orbit loop: as calls they would
// save and restore registers around every step.
//
// z^2 + c: with every coefficient 1, the products by a coefficient are exact
// and can be left out without changing a bit of the result. Most pictures use
// this map, and the FPU's few registers then hold the whole orbit.
struct SquarePlusC
{
    SELVANTO_ALWAYS_INLINE Extended NextX(Extended x, Extended y, Extended cx) const { return (x - y) * (x + y) + cx; }
    SELVANTO_ALWAYS_INLINE Extended NextY(Extended x, Extended y, Extended cy) const { return Twice(x) * y + cy; }
};

struct GeneralShape
{
    explicit GeneralShape(const MapShape& shape) : k1(shape.k1), twoK2(shape.k2 * 2), k3(shape.k3), k4(shape.k4) {}

    SELVANTO_ALWAYS_INLINE Extended NextX(Extended x, Extended y, Extended cx) const { return (k4 * x - k1 * y) * (k3 * x + y) + cx; }
    SELVANTO_ALWAYS_INLINE Extended NextY(Extended x, Extended y, Extended cy) const { return (twoK2 * x) * y + cy; }

    Extended k1, twoK2, k3, k4;
};

// The frame's orbit as written down: the repeat test on squared distances in
// extended arithmetic, with the history as extended reals.
template <typename Map>
void TraceLiterally(FramePoints& points, const Map& map, Extended cx, Extended cy, int lastStep, const PixelGrid& grid)
{
    Extended historyX[HistorySlots];
    Extended historyY[HistorySlots];
    for (int slot = 0; slot < HistorySlots; ++slot) {
        historyX[slot] = cx;
        historyY[slot] = cy;
    }
    Extended x = cx;
    Extended y = cy;
    int nextSlot = FirstSlotWritten;
    int hits = 0;
    for (int step = 0; step <= lastStep; ++step) {
        if (x * x + y * y >= EscapeRadiusSquared)
            return;
        const Extended nextX = map.NextX(x, y, cx);
        const Extended nextY = map.NextY(x, y, cy);
        historyX[nextSlot] = x;
        historyY[nextSlot] = y;
        nextSlot = nextSlot == RewrittenSlots - 1 ? 0 : nextSlot + 1;
        for (int slot = 0; slot < HistorySlots; ++slot) {
            const Extended dx = historyX[slot] - nextX;
            const Extended dy = historyY[slot] - nextY;
            hits += dx * dx + dy * dy == 0;
        }
        if (hits > HitsBeforeStop)
            return;
        x = nextX;
        y = nextY;
        points.Add(RoundToInteger(x * grid.pixelsPerUnitX) + grid.originX, RoundToInteger(y * grid.pixelsPerUnitY) + grid.originY);
    }
}

// Returns false when the orbit reaches a point the record cannot compare;
// otherwise sets `plotted` to the number of points the frame plots.
template <typename Map>
bool TraceRecorded(OrbitRecord& orbit, const Map& map, Extended cx, Extended cy, int lastStep, int& plotted)
{
    if (!orbit.Put(0, cx, cy))
        return false;
    orbit.Start();
    Extended x = cx;
    Extended y = cy;
    int hits = 0;
    int step = 0;
    for (; step <= lastStep; ++step) {
        if (orbit.MayEscape(step) && x * x + y * y >= EscapeRadiusSquared)
            break;
        const Extended nextX = map.NextX(x, y, cx);
        const Extended nextY = map.NextY(x, y, cy);
        if (!orbit.Put(step + 1, nextX, nextY)) [[unlikely]]
            return false;
        hits += orbit.RepeatHits(step);
        if (hits > HitsBeforeStop)
            break;
        x = nextX;
        y = nextY;
        orbit.RoundPixel(step + 1, x, y);
    }
    plotted = step;
    return true;
}

// The points are collected once the orbit has ended, so an orbit that
// reaches a point the record cannot compare can start again from c with the
// literal test, which takes any value.
template <typename Map>
void Trace(FramePoints& points, const Map& map, Extended cx, Extended cy, int lastStep, const PixelGrid& grid)
{
    OrbitRecord orbit(lastStep, grid);
    int plotted = 0;
    if (TraceRecorded(orbit, map, cx, cy, lastStep, plotted))
        orbit.Collect(points, plotted);
    else
        TraceLiterally(points, map, cx, cy, lastStep, grid);
}

} // namespace

void TraceOrbit(FramePoints& points, const MapShape& shape, Extended cx, Extended cy, int lastStep, const PixelGrid& grid)
{
    const bool unitShape = shape.k1 == 1 && shape.k2 == 1 && shape.k3 == 1 && shape.k4 == 1;
    if (unitShape)
        Trace(points, SquarePlusC{}, cx, cy, lastStep, grid);
    else
        Trace(points, GeneralShape(shape), cx, cy, lastStep, grid);
}

} // namespace generator
