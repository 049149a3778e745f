#pragma once

#include "generator/extended_real.h"

#include <cstdint>
#include <cstring>

// An extended real from the bits the x87 FPU stores for it, in a build with
// either kind of Extended.
inline generator::Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand)
{
#if defined(SELVANTO_X87_EXTENDED)
    generator::Extended value = 0;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof significand, &signExponent, sizeof signExponent);
    return value;
#else
    return generator::Extended::FromBits(signExponent, significand);
#endif
}

inline generator::Extended PowerOfTwo(int exponent)
{
    return ExtendedFromBits(static_cast<std::uint16_t>(16383 + exponent), std::uint64_t{1} << 63);
}
