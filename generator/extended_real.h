#pragma once

#include "generator/inlining.h"

#include <cstdint>

// Every real of a drawing run is an 80-bit extended real: a 64-bit
// significand and a 15-bit exponent, each operation rounded once to nearest,
// ties to even. Pictures depend on the last bit of the orbit arithmetic, so
// the type must be that exact format on every platform. Where long double is
// the x87 format (x86 with GCC or Clang) the FPU computes it; everywhere
// else, or when SELVANTO_SOFT_EXTENDED is defined, SoftExtended does the same
// in integer arithmetic.
#if (defined(__i386__) || defined(__x86_64__)) && (defined(__GNUC__) || defined(__clang__)) && __LDBL_MANT_DIG__ == 64 \
    && !defined(SELVANTO_SOFT_EXTENDED)
#define SELVANTO_X87_EXTENDED 1
#endif

#if defined(SELVANTO_X87_EXTENDED)
#include <cfloat>
#include <cmath>
#else
#include "generator/soft_extended.h"
#endif

namespace generator {

#if defined(SELVANTO_X87_EXTENDED)

using Extended = long double;

static_assert(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 2,
              "extended arithmetic must round each operation to extended precision");

// To the nearest integer, ties to even, in the FPU's rounding mode, which
// ExtendedPrecision keeps at nearest during a run.
inline std::int64_t RoundToInteger(Extended value)
{
    return std::llrint(value);
}

inline Extended Twice(Extended value)
{
    return 2 * value;
}

#else

using Extended = SoftExtended;

#endif

// The nearest extended real to numerator / denominator: a division is
// rounded once, so this is the value the compiler makes of the decimal
// literal, 0.4L for Ratio(2, 5).
constexpr Extended Ratio(int numerator, int denominator)
{
    return Extended(numerator) / Extended(denominator);
}

} // namespace generator
