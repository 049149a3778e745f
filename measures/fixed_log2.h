#pragma once

#include <cstdint>

namespace measures {

// Binary logarithms in fixed point with this many bits after the point.
inline constexpr int Log2FractionBits = 24;
inline constexpr std::int64_t Log2One = std::int64_t{1} << Log2FractionBits;

// log2(value) times 2^Log2FractionBits, rounded down, for value >= 1 and
// below 2^32. Computed in integers alone, by repeated squaring of the
// mantissa, so that every compiler and processor gets the same bits.
std::int64_t FixedLog2(std::uint32_t value);

} // namespace measures
