#pragma once

#include "generator/extended_real.h"
#include "generator/frame_points.h"
#include "generator/orbit_rules.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace generator {

// Every point of a frame's orbit, from c on, with each coordinate split into
// two doubles: the value rounded to double, and the remainder, which is the
// value minus that double, computed exactly in extended arithmetic: it is a
// multiple of the value's last place no larger than half a last place of a
// double, so at most 11 bits long. The remainder is exact as a double too when
// the value is 0, or when its rounded value is at least 2^-900 in size: the
// value is then above 2^-901, and its last place far above the smallest
// double. Such a coordinate is called splittable. Two splittable values are
// equal exactly when both parts compare equal as doubles, -0 equalling +0 as
// it does in extended arithmetic. The orbit loop thus moves its points to SSE2
// with double stores, which unlike the FPU's 80-bit stores are cheap, and
// compares them there two at a time.
//
// The history of the repeat test is a window on this record: slot 10 keeps c,
// and slots 0 ... 9 hold the ten points up to the current one, with c standing
// in for points before c, as the slots start out holding c. Nine copies of c
// ahead of the orbit give the first steps their window.
class SplitOrbit
{
public:
    SplitOrbit(int lastStep, const orbit_rules::PixelGrid& grid) : grid_(grid)
    {
        Columns& columns = ThreadColumns;
        columns.Reserve(Lead + lastStep + 2);
        highX_ = columns.highX.data();
        lowX_ = columns.lowX.data();
        highY_ = columns.highY.data();
        lowY_ = columns.lowY.data();
        pixelX_ = columns.pixelX.data();
        pixelY_ = columns.pixelY.data();
    }

    // Points are numbered from 0, which is c. Returns false when a coordinate
    // is not splittable. Only a rounded value below 2^-900 sends the test to
    // the extended value, since a rounded 0 may hide a value below 2^-1074.
    bool Put(int point, Extended x, Extended y)
    {
        const int at = Lead + point;
        highX_[at] = static_cast<double>(x);
        lowX_[at] = static_cast<double>(x - highX_[at]);
        highY_[at] = static_cast<double>(y);
        lowY_[at] = static_cast<double>(y - highY_[at]);
        constexpr double Smallest = 0x1p-900;
        if (std::min(std::fabs(highX_[at]), std::fabs(highY_[at])) >= Smallest) [[likely]]
            return true;
        return (x == 0 || std::fabs(highX_[at]) >= Smallest) && (y == 0 || std::fabs(highY_[at]) >= Smallest);
    }

    // Fills the history before the first step with point 0, c.
    void Start()
    {
        for (int lead = 0; lead < Lead; ++lead) {
            highX_[lead] = highX_[Lead];
            lowX_[lead] = lowX_[Lead];
            highY_[lead] = highY_[Lead];
            lowY_[lead] = lowY_[Lead];
        }
        start_ = {_mm_set_pd(NaN, highX_[Lead]), _mm_set_pd(NaN, lowX_[Lead]), _mm_set_pd(NaN, highY_[Lead]),
                  _mm_set_pd(NaN, lowY_[Lead])};
    }

    // False when point `point` certainly passes the escape test, x^2 + y^2 < 3
    // in extended arithmetic. The sum of squares on the rounded coordinates
    // is within a relative 2^-50 of the true sum, up to squares below 2^-1022
    // lost in double arithmetic, and the extended sum within 2^-62. So when
    // the former is below 3 - 2^-45, the true sum is below 3 - 2^-46 and the
    // extended one below 3.
    bool MayEscape(int point) const
    {
        const int at = Lead + point;
        constexpr double SurelyInside = 3 - 0x1p-45;
        return highX_[at] * highX_[at] + highY_[at] * highY_[at] >= SurelyInside;
    }

    // How many slots of the history of step `step` point `step + 1` lands on:
    // those whose squared distance, (slotX - x)^2 + (slotY - y)^2 in extended
    // arithmetic, is exactly 0. Two different splittable values differ by at
    // least 2^-964, whose square is far from rounding to 0, so a slot is hit
    // exactly when both coordinates are equal: when all four parts are. Most
    // steps land on no slot's rounded x, which settles them at once.
    int RepeatHits(int step) const
    {
        const int at = Lead + step + 1;
        const int window = at - orbit_rules::RewrittenSlots;
        const __m128d highX = _mm_load1_pd(&highX_[at]);
        __m128d sameHighX[Pairs];
        sameHighX[0] = _mm_cmpeq_pd(start_.highX, highX);
        __m128d candidates = sameHighX[0];
        for (int pair = 1; pair < Pairs; ++pair) {
            sameHighX[pair] = _mm_cmpeq_pd(_mm_loadu_pd(&highX_[window + 2 * (pair - 1)]), highX);
            candidates = _mm_or_pd(candidates, sameHighX[pair]);
        }
        if (_mm_movemask_pd(candidates) == 0) [[likely]]
            return 0;
        const __m128d lowX = _mm_load1_pd(&lowX_[at]);
        const __m128d highY = _mm_load1_pd(&highY_[at]);
        const __m128d lowY = _mm_load1_pd(&lowY_[at]);
        const auto equal = [&](__m128d sameHigh, __m128d slotLowX, __m128d slotHighY, __m128d slotLowY) {
            return _mm_castpd_si128(_mm_and_pd(_mm_and_pd(sameHigh, _mm_cmpeq_pd(slotLowX, lowX)),
                                               _mm_and_pd(_mm_cmpeq_pd(slotHighY, highY), _mm_cmpeq_pd(slotLowY, lowY))));
        };
        // An equal slot's mask is all ones, which is -1 as an integer.
        __m128i minusHits = equal(sameHighX[0], start_.lowX, start_.highY, start_.lowY);
        for (int pair = 1; pair < Pairs; ++pair) {
            const int slot = window + 2 * (pair - 1);
            minusHits = _mm_add_epi64(minusHits, equal(sameHighX[pair], _mm_loadu_pd(&lowX_[slot]), _mm_loadu_pd(&highY_[slot]),
                                                       _mm_loadu_pd(&lowY_[slot])));
        }
        return -static_cast<int>(_mm_cvtsi128_si64(minusHits) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(minusHits, minusHits)));
    }

    // Rounds point `point` to its pixel, relative to the origin.
    void RoundPixel(int point, Extended x, Extended y)
    {
        pixelX_[Lead + point] = RoundToInteger(x * grid_.pixelsPerUnitX);
        pixelY_[Lead + point] = RoundToInteger(y * grid_.pixelsPerUnitY);
    }

    // Adds the pixels of points 1 ... last to points.
    void Collect(FramePoints& points, int last) const
    {
        points.AddAll(pixelX_ + Lead + 1, pixelY_ + Lead + 1, last, grid_.originX, grid_.originY);
    }

private:
    static constexpr int Lead = orbit_rules::RewrittenSlots - 1;
    // The start's pair, then five pairs of rewritten slots.
    static constexpr int Pairs = 1 + orbit_rules::RewrittenSlots / 2;
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    // The storage of the record. Each thread keeps its own from frame to
    // frame, so that a frame allocates nothing.
    struct Columns
    {
        std::vector<double> highX, lowX, highY, lowY;
        std::vector<std::int64_t> pixelX, pixelY;

        void Reserve(int points)
        {
            const auto size = static_cast<std::size_t>(points);
            if (highX.size() >= size)
                return;
            for (std::vector<double>* column : {&highX, &lowX, &highY, &lowY})
                column->resize(size);
            pixelX.resize(size);
            pixelY.resize(size);
        }
    };
    static inline thread_local Columns ThreadColumns;

    // c in the low half, NaN, which equals nothing, in the high half.
    struct StartPairs
    {
        __m128d highX, lowX, highY, lowY;
    };

    orbit_rules::PixelGrid grid_;
    double* highX_;
    double* lowX_;
    double* highY_;
    double* lowY_;
    std::int64_t* pixelX_;
    std::int64_t* pixelY_;
    StartPairs start_{};
};

} // namespace generator
