#pragma once

#include "generator/double_bits.h"
#include "generator/extended_real.h"
#include "generator/frame_points.h"
#include "generator/orbit_rules.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace generator {

// Every point of a frame's orbit, from c on, kept as the bit patterns of its
// extended coordinates, for arithmetic that has no FPU to do it fast.
//
// The repeat test asks whether (slotX - x)^2 + (slotY - y)^2 rounds to
// exactly 0. Call a coordinate comparable when it is 0 or its exponent field
// is at least 8224, that is |value| >= 2^-8159. Two different comparable
// values are both multiples of their finer last place, at least 2^-8222, so
// their difference rounds to at least that much, and its square to at least
// 2^-16444, above the smallest subnormal: the sum of squares is not 0. Equal
// values give exactly 0. Among comparable points a slot is therefore hit
// exactly when both coordinates are equal, and the test compares bit
// patterns, with -0 stored as +0, which it equals. Points that are not
// comparable send the frame to the literal test.
//
// The escape test is settled first on doubles cut from the top of each
// significand: each is within a relative 2^-52 of its coordinate, or below
// 2^-1022 and taken as 0, so when their sum of squares, computed in double
// arithmetic in any rounding mode, is below 3 - 2^-45, the exact sum is below
// 3 - 2^-46 and its extended rounding below 3.
//
// The history is a window on this record, as for the FPU's own record:
// slot 10 keeps c, slots 0 ... 9 hold the ten points up to the current one,
// with nine copies of c ahead of the orbit standing in for points before it.
class BitPatternOrbit
{
public:
    BitPatternOrbit(int lastStep, const orbit_rules::PixelGrid& grid) : grid_(grid)
    {
        Columns& columns = ThreadColumns;
        columns.Reserve(Lead + lastStep + 2);
        significandX_ = columns.significandX.data();
        significandY_ = columns.significandY.data();
        exponents_ = columns.exponents.data();
        approximateX_ = columns.approximateX.data();
        approximateY_ = columns.approximateY.data();
        pixelX_ = columns.pixelX.data();
        pixelY_ = columns.pixelY.data();
    }

    // Points are numbered from 0, which is c. Returns false when a
    // coordinate is not comparable.
    bool Put(int point, Extended x, Extended y)
    {
        const int at = Lead + point;
        significandX_[at] = x.Significand();
        significandY_[at] = y.Significand();
        // Most points have both coordinates within the normal doubles, far
        // inside the comparable range and away from 0, which then needs no
        // test of its own.
        if (static_cast<unsigned>(WithinNormalDoubles(x.SignExponent())) & static_cast<unsigned>(WithinNormalDoubles(y.SignExponent()))) [[likely]] {
            exponents_[at] = (std::uint32_t{x.SignExponent()} << 16) | y.SignExponent();
            approximateX_[at] = NormalDouble(x.SignExponent(), x.Significand());
            approximateY_[at] = NormalDouble(y.SignExponent(), y.Significand());
            return true;
        }
        return PutAnywhere(at, x, y);
    }

    // Fills the history before the first step with point 0, c.
    void Start()
    {
        for (int lead = 0; lead < Lead; ++lead) {
            significandX_[lead] = significandX_[Lead];
            significandY_[lead] = significandY_[Lead];
            exponents_[lead] = exponents_[Lead];
        }
    }

    // False when point `point` certainly passes the escape test.
    bool MayEscape(int point) const
    {
        const int at = Lead + point;
        constexpr double SurelyInside = 3 - 0x1p-45;
        return approximateX_[at] * approximateX_[at] + approximateY_[at] * approximateY_[at] >= SurelyInside;
    }

    // How many slots of the history of step `step` point `step + 1` lands on.
    // Most steps land on no slot's significand of x, which settles them.
    int RepeatHits(int step) const
    {
        const int at = Lead + step + 1;
        const int window = at - orbit_rules::RewrittenSlots;
        const std::uint64_t x = significandX_[at];
        bool candidate = significandX_[Lead] == x;
        for (int slot = window; slot < at; ++slot)
            candidate |= significandX_[slot] == x;
        if (!candidate) [[likely]]
            return 0;
        const std::uint64_t y = significandY_[at];
        const std::uint32_t exponents = exponents_[at];
        const auto same = [&](int slot) { return (significandX_[slot] == x) & (significandY_[slot] == y) & (exponents_[slot] == exponents); };
        int hits = same(Lead);
        for (int slot = window; slot < at; ++slot)
            hits += same(slot);
        return hits;
    }

    // Rounds point `point` to its pixel, relative to the origin.
    void RoundPixel(int point, Extended x, Extended y)
    {
        pixelX_[Lead + point] = RoundProductToInteger(x, grid_.pixelsPerUnitX);
        pixelY_[Lead + point] = RoundProductToInteger(y, grid_.pixelsPerUnitY);
    }

    // Adds the pixels of points 1 ... last to points.
    void Collect(FramePoints& points, int last) const
    {
        points.AddAll(pixelX_ + Lead + 1, pixelY_ + Lead + 1, last, grid_.originX, grid_.originY);
    }

private:
    static constexpr int Lead = orbit_rules::RewrittenSlots - 1;
    static constexpr int SmallestComparableExponent = 8224;
    static constexpr int Bias = 16383;
    static constexpr int DoubleBias = 1023;

    SELVANTO_NEVER_INLINE bool PutAnywhere(int at, Extended x, Extended y)
    {
        // A canonical zero is the only value with no significand bits.
        const std::uint16_t exponentX = x.Significand() == 0 ? 0 : x.SignExponent();
        const std::uint16_t exponentY = y.Significand() == 0 ? 0 : y.SignExponent();
        exponents_[at] = (std::uint32_t{exponentX} << 16) | exponentY;
        approximateX_[at] = Approximate(exponentX, x.Significand());
        approximateY_[at] = Approximate(exponentY, y.Significand());
        return static_cast<unsigned>(Comparable(exponentX, x.Significand())) & static_cast<unsigned>(Comparable(exponentY, y.Significand()));
    }

    static bool WithinNormalDoubles(std::uint16_t signExponent)
    {
        return static_cast<unsigned>((signExponent & 0x7FFF) - Bias + DoubleBias - 1) < 2 * DoubleBias;
    }

    // Approximate for a value within the normal doubles.
    static double NormalDouble(std::uint16_t signExponent, std::uint64_t significand)
    {
        const std::uint64_t sign = std::uint64_t{signExponent} >> 15 << 63;
        const auto exponent = static_cast<std::uint64_t>((signExponent & 0x7FFF) - Bias + DoubleBias);
        return DoubleFromBits(sign | (exponent << 52) | ((significand << 1) >> 12));
    }

    static bool Comparable(std::uint16_t signExponent, std::uint64_t significand)
    {
        return static_cast<unsigned>(significand == 0) | static_cast<unsigned>((signExponent & 0x7FFF) >= SmallestComparableExponent);
    }

    // The double whose significand is the top 53 bits of the extended one:
    // 0 below the normal doubles, infinite above them.
    static double Approximate(std::uint16_t signExponent, std::uint64_t significand)
    {
        constexpr int DoubleInfinity = 2 * DoubleBias + 1;
        const int exponent = (signExponent & 0x7FFF) - Bias + DoubleBias;
        if (exponent < 1)
            return 0;
        const std::uint64_t sign = std::uint64_t{signExponent} >> 15 << 63;
        if (exponent >= DoubleInfinity)
            return DoubleFromBits(sign | (std::uint64_t{DoubleInfinity} << 52));
        const std::uint64_t fraction = (significand << 1) >> 12;
        return DoubleFromBits(sign | (static_cast<std::uint64_t>(exponent) << 52) | fraction);
    }

    // The storage of the record. Each thread keeps its own from frame to
    // frame, so that a frame allocates nothing.
    struct Columns
    {
        std::vector<std::uint64_t> significandX, significandY;
        std::vector<std::uint32_t> exponents;
        std::vector<double> approximateX, approximateY;
        std::vector<std::int64_t> pixelX, pixelY;

        void Reserve(int points)
        {
            const auto size = static_cast<std::size_t>(points);
            if (significandX.size() >= size)
                return;
            significandX.resize(size);
            significandY.resize(size);
            exponents.resize(size);
            approximateX.resize(size);
            approximateY.resize(size);
            pixelX.resize(size);
            pixelY.resize(size);
        }
    };
    static inline thread_local Columns ThreadColumns;

    orbit_rules::PixelGrid grid_;
    std::uint64_t* significandX_;
    std::uint64_t* significandY_;
    std::uint32_t* exponents_;
    double* approximateX_;
    double* approximateY_;
    std::int64_t* pixelX_;
    std::int64_t* pixelY_;
};

} // namespace generator
