#pragma once

#include <cstdint>

namespace generator {

// The double whose IEEE 754 binary64 pattern is bits. This is
// std::bit_cast<double>, which the libc++ of some toolchains still lacks
// (Emscripten 3.1's); the builtin beneath it is in GCC, Clang and MSVC alike,
// and usable in constant evaluation.
constexpr double DoubleFromBits(std::uint64_t bits)
{
    static_assert(sizeof(double) == sizeof bits);
    return __builtin_bit_cast(double, bits);
}

} // namespace generator
