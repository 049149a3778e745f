#include "orbit.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int HistorySlots = 11;
// Slots 0 ... 9 take the recent points in turn; the last one keeps c.
constexpr int RewrittenSlots = 10;
constexpr int FirstSlotWritten = 11 % RewrittenSlots;
constexpr int HitsBeforeStop = 3;

constexpr Extended EscapeRadiusSquared = 3;
constexpr Extended PixelsPerUnitX = 480;
constexpr Extended PixelsPerUnitY = 360;
constexpr int OriginX = 500;
constexpr int OriginY = 275;

// Round to nearest, ties to even: the FPU's default rounding mode.
int PixelCoordinate(Extended unitsTimesScale, int origin)
{
    return static_cast<int>(std::lrint(unitsTimesScale)) + origin;
}

// An extended real as stored: the 64-bit significand and the sign with the
// 15-bit exponent. Results of arithmetic are never unnormal, so two values are
// equal exactly when these agree, once the sign of zero is dropped. Comparing
// them as integers spares the FPU, whose loads and stores of 80-bit values
// are slow.
struct StoredReal
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;

    static StoredReal Of(Extended value)
    {
        StoredReal stored;
        std::memcpy(&stored.significand, &value, sizeof stored.significand);
        std::memcpy(&stored.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + sizeof stored.significand,
                    sizeof stored.signAndExponent);
        if (stored.significand == 0)
            stored.signAndExponent = 0;
        return stored;
    }

    Extended Value() const
    {
        Extended value = 0;
        std::memcpy(&value, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
        return value;
    }

    // 0, or at least 2^-8000 in size; see History::RepeatHits.
    bool IsPlain() const
    {
        constexpr int ExponentBias = 16383;
        constexpr int SmallestPlainExponent = ExponentBias - 8000;
        return significand == 0 || (signAndExponent & 0x7FFF) >= SmallestPlainExponent;
    }

    bool operator==(const StoredReal&) const = default;
};

struct StoredPoint
{
    StoredReal x;
    StoredReal y;

    static StoredPoint Of(Extended x, Extended y) { return {StoredReal::Of(x), StoredReal::Of(y)}; }
    bool IsPlain() const { return x.IsPlain() && y.IsPlain(); }
    bool operator==(const StoredPoint&) const = default;
};

class History
{
public:
    explicit History(const StoredPoint& start) : plain_(start.IsPlain())
    {
        for (StoredPoint& slot : slots_)
            slot = start;
    }

    void Write(const StoredPoint& point)
    {
        slots_[nextSlot_] = point;
        nextSlot_ = nextSlot_ == RewrittenSlots - 1 ? 0 : nextSlot_ + 1;
    }

    // How many slots the point lands on: those whose squared distance,
    // (slotX - x)^2 + (slotY - y)^2 in extended arithmetic, is exactly 0.
    //
    // While every coordinate involved is 0 or at least 2^-8000 in size, that
    // is the same as equal coordinates: two such values that differ, differ by
    // at least 2^-8063, whose square is a normal number and cannot round to
    // 0; and a difference of extended reals is 0 only when they are equal. So
    // the slots are matched by their stored bits, after a quick look at the x
    // significands alone. Runs never come near 2^-8000 except at c = 0, where
    // the coordinate stays exactly 0; should a frame ever hold a nonzero
    // coordinate that small, its remaining steps are tested by the squared
    // distances themselves.
    int RepeatHits(const StoredPoint& point)
    {
        plain_ = plain_ && point.IsPlain();
        if (!plain_)
            return SquaredDistanceHits(point.x.Value(), point.y.Value());

        bool candidate = false;
        for (const StoredPoint& slot : slots_)
            candidate |= slot.x.significand == point.x.significand;
        if (!candidate)
            return 0;

        int hits = 0;
        for (const StoredPoint& slot : slots_)
            hits += slot == point;
        return hits;
    }

private:
    int SquaredDistanceHits(Extended x, Extended y) const
    {
        int hits = 0;
        for (const StoredPoint& slot : slots_) {
            const Extended dx = slot.x.Value() - x;
            const Extended dy = slot.y.Value() - y;
            hits += dx * dx + dy * dy == 0;
        }
        return hits;
    }

    StoredPoint slots_[HistorySlots];
    int nextSlot_ = FirstSlotWritten;
    bool plain_;
};

// z^2 + c: with every coefficient 1, the products by a coefficient are exact
// and can be left out without changing a bit of the result. Most pictures use
// this map, and the FPU's few registers then hold the whole orbit.
struct SquarePlusC
{
    Extended NextX(Extended x, Extended y, Extended cx) const { return (x - y) * (x + y) + cx; }
    Extended NextY(Extended x, Extended y, Extended cy) const { return (2 * x) * y + cy; }
};

struct GeneralShape
{
    explicit GeneralShape(const MapShape& shape) : k1(shape.k1), twoK2(shape.k2 * 2), k3(shape.k3), k4(shape.k4) {}

    Extended NextX(Extended x, Extended y, Extended cx) const { return (k4 * x - k1 * y) * (k3 * x + y) + cx; }
    Extended NextY(Extended x, Extended y, Extended cy) const { return (twoK2 * x) * y + cy; }

    Extended k1, twoK2, k3, k4;
};

template <typename Map>
void Trace(Surface& canvas, const Map& map, Extended cx, Extended cy, int lastStep, TColor colour)
{
    Extended x = cx;
    Extended y = cy;
    StoredPoint current = StoredPoint::Of(x, y);
    History history(current);
    int hits = 0;
    for (int step = 0; step <= lastStep; ++step) {
        if (x * x + y * y >= EscapeRadiusSquared)
            return;
        const Extended nextX = map.NextX(x, y, cx);
        const Extended nextY = map.NextY(x, y, cy);
        // The current point goes into the history before the test, so a step
        // that lands where it started is a hit too.
        history.Write(current);
        const StoredPoint next = StoredPoint::Of(nextX, nextY);
        hits += history.RepeatHits(next);
        if (hits > HitsBeforeStop)
            return;
        x = nextX;
        y = nextY;
        current = next;
        canvas.SetPixel(PixelCoordinate(x * PixelsPerUnitX, OriginX), PixelCoordinate(y * PixelsPerUnitY, OriginY), colour);
    }
}

} // namespace

void TraceOrbit(Surface& canvas, const MapShape& shape, Extended cx, Extended cy, int lastStep, TColor colour)
{
    const bool unitShape = shape.k1 == 1 && shape.k2 == 1 && shape.k3 == 1 && shape.k4 == 1;
    if (unitShape)
        Trace(canvas, SquarePlusC{}, cx, cy, lastStep, colour);
    else
        Trace(canvas, GeneralShape(shape), cx, cy, lastStep, colour);
}
