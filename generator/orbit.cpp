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

// The 64-bit significand of an extended real: equal values have equal
// significands (0 and -0 both have 0), so a differing significand rules a
// slot out with one integer comparison.
std::uint64_t Significand(Extended value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Coordinates of this size or more are compared by value, see RepeatHits.
const Extended SmallestPlainCoordinate = std::ldexp(Extended{1}, -8000);

bool IsPlainCoordinate(Extended value)
{
    return value == 0 || std::fabs(value) >= SmallestPlainCoordinate;
}

class History
{
public:
    History(Extended x, Extended y)
    {
        for (int slot = 0; slot < HistorySlots; ++slot)
            Store(slot, x, y);
        plain_ = IsPlainCoordinate(x) && IsPlainCoordinate(y);
    }

    void Write(Extended x, Extended y)
    {
        Store(nextSlot_, x, y);
        nextSlot_ = nextSlot_ == RewrittenSlots - 1 ? 0 : nextSlot_ + 1;
    }

    // How many slots the point lands on: those whose squared distance,
    // (slotX - x)^2 + (slotY - y)^2 in extended arithmetic, is exactly 0.
    //
    // While every coordinate involved is 0 or at least 2^-8000 in size, that
    // is the same as equal coordinates: two such values that differ, differ by
    // at least 2^-8063, whose square is a normal number and cannot round to
    // 0; and a difference of extended reals is 0 only when they are equal. So
    // the slots are matched by value, after a quick look at the significands.
    // Runs never come near 2^-8000 except at c = 0, where the coordinate stays
    // exactly 0; should a frame ever hold a nonzero coordinate that small, its
    // remaining steps are tested by the squared distances themselves.
    int RepeatHits(Extended x, Extended y)
    {
        plain_ = plain_ && IsPlainCoordinate(x) && IsPlainCoordinate(y);
        if (!plain_)
            return SquaredDistanceHits(x, y);

        const std::uint64_t significand = Significand(x);
        bool candidate = false;
        for (int slot = 0; slot < HistorySlots; ++slot)
            candidate |= significands_[slot] == significand;
        if (!candidate)
            return 0;

        int hits = 0;
        for (int slot = 0; slot < HistorySlots; ++slot)
            hits += xs_[slot] == x && ys_[slot] == y;
        return hits;
    }

private:
    void Store(int slot, Extended x, Extended y)
    {
        xs_[slot] = x;
        ys_[slot] = y;
        significands_[slot] = Significand(x);
    }

    int SquaredDistanceHits(Extended x, Extended y) const
    {
        int hits = 0;
        for (int slot = 0; slot < HistorySlots; ++slot) {
            const Extended dx = xs_[slot] - x;
            const Extended dy = ys_[slot] - y;
            hits += dx * dx + dy * dy == 0;
        }
        return hits;
    }

    Extended xs_[HistorySlots];
    Extended ys_[HistorySlots];
    std::uint64_t significands_[HistorySlots];
    int nextSlot_ = FirstSlotWritten;
    bool plain_ = true;
};

} // namespace

void TraceOrbit(Surface& canvas, const MapShape& shape, Extended cx, Extended cy, int lastStep, TColor colour)
{
    const Extended twoK2 = shape.k2 * 2;
    Extended x = cx;
    Extended y = cy;
    History history(x, y);
    int hits = 0;
    for (int step = 0; step <= lastStep; ++step) {
        if (x * x + y * y >= EscapeRadiusSquared)
            return;
        const Extended nextX = (shape.k4 * x - shape.k1 * y) * (shape.k3 * x + y) + cx;
        const Extended nextY = (twoK2 * x) * y + cy;
        // The current point goes into the history before the test, so a step
        // that lands where it started is a hit too.
        history.Write(x, y);
        hits += history.RepeatHits(nextX, nextY);
        if (hits > HitsBeforeStop)
            return;
        x = nextX;
        y = nextY;
        canvas.SetPixel(PixelCoordinate(x * PixelsPerUnitX, OriginX), PixelCoordinate(y * PixelsPerUnitY, OriginY), colour);
    }
}
