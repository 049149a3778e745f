#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#if defined(_MSC_VER) && defined(_M_X64)
#include <intrin.h>
#endif

namespace generator {

// A 128-bit unsigned integer as two 64-bit halves, with just the operations
// extended arithmetic needs. Only the product and the quotient differ by
// compiler: where unsigned __int128 exists they use it, elsewhere they are
// built from 64-bit operations. Defining SELVANTO_NO_INT128 takes the second
// route everywhere, so that it can be tested and measured on any machine.
struct Wide
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(SELVANTO_NO_INT128)
#define SELVANTO_HAS_INT128 1
__extension__ using WideNative = unsigned __int128;
#endif

constexpr bool IsZero(Wide value)
{
    return (value.high | value.low) == 0;
}

constexpr Wide operator+(Wide a, Wide b)
{
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low), low};
}

constexpr Wide operator-(Wide a, Wide b)
{
    return {a.high - b.high - (a.low < b.low), a.low - b.low};
}

constexpr int CountLeadingZeros(Wide value)
{
    return value.high != 0 ? std::countl_zero(value.high) : 64 + std::countl_zero(value.low);
}

// Shifts left by 0 ... 127 places.
constexpr Wide ShiftLeft(Wide value, int shift)
{
    if (shift == 0)
        return value;
    if (shift < 64)
        return {(value.high << shift) | (value.low >> (64 - shift)), value.low << shift};
    return {value.low << (shift - 64), 0};
}

// Shifts right by any number of places and ORs every bit shifted out into the
// lowest bit, so that the result still tells whether anything was lost.
constexpr Wide ShiftRightSticky(Wide value, int shift)
{
    if (shift == 0)
        return value;
    if (shift < 64) {
        const bool lost = (value.low << (64 - shift)) != 0;
        return {value.high >> shift, (value.high << (64 - shift)) | (value.low >> shift) | lost};
    }
    if (shift == 64)
        return {0, value.high | (value.low != 0)};
    if (shift < 128) {
        const int inHigh = shift - 64;
        const bool lost = ((value.high << (64 - inHigh)) | value.low) != 0;
        return {0, (value.high >> inHigh) | lost};
    }
    return {0, !IsZero(value)};
}

constexpr Wide MultiplyWide(std::uint64_t a, std::uint64_t b)
{
#if defined(SELVANTO_HAS_INT128)
    const WideNative product = static_cast<WideNative>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
#if defined(_MSC_VER) && defined(_M_X64)
    if (!std::is_constant_evaluated()) {
        std::uint64_t high = 0;
        const std::uint64_t low = _umul128(a, b, &high);
        return {high, low};
    }
#endif
    constexpr std::uint64_t Half = 0xFFFFFFFF;
    const std::uint64_t lowLow = (a & Half) * (b & Half);
    const std::uint64_t lowHigh = (a & Half) * (b >> 32);
    const std::uint64_t highLow = (a >> 32) * (b & Half);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & Half) + (highLow & Half);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & Half)};
#endif
}

struct WideQuotient
{
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// Divides value by divisor; value.high must be below divisor, so that the
// quotient fits in 64 bits.
constexpr WideQuotient DivideWide(Wide value, std::uint64_t divisor)
{
#if defined(SELVANTO_HAS_INT128)
    const WideNative dividend = (static_cast<WideNative>(value.high) << 64) | value.low;
    return {static_cast<std::uint64_t>(dividend / divisor), static_cast<std::uint64_t>(dividend % divisor)};
#else
    // Long division one bit at a time: the remainder stays below divisor, and
    // the bit shifted out of it on the way says it is at least 2^64.
    std::uint64_t remainder = value.high;
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (remainder >> 63) != 0;
        remainder = (remainder << 1) | ((value.low >> bit) & 1);
        quotient <<= 1;
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    return {quotient, remainder};
#endif
}

} // namespace generator
