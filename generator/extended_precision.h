#pragma once

#include "extended_real.h"

#if defined(SELVANTO_X87_EXTENDED)

#include <cstdint>

// Holds the x87 FPU at 64-bit precision, rounding to nearest, with every
// exception masked, for as long as it lives, then gives the caller back its
// own control word. A host or library that lowered the precision to 53 bits
// would otherwise change every picture.
class ExtendedPrecision
{
public:
    ExtendedPrecision()
    {
        __asm__ volatile("fnstcw %0" : "=m"(callers_));
        const std::uint16_t drawing = static_cast<std::uint16_t>((callers_ & ~ControlledBits) | Precision64 | AllExceptionsMasked);
        __asm__ volatile("fldcw %0" : : "m"(drawing));
    }
    ~ExtendedPrecision() { __asm__ volatile("fldcw %0" : : "m"(callers_)); }

    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

private:
    static constexpr std::uint16_t AllExceptionsMasked = 0x003F;
    static constexpr std::uint16_t Precision64 = 0x0300;
    // Exception masks, precision control and rounding control; rounding
    // control 0 is to nearest.
    static constexpr std::uint16_t ControlledBits = 0x0F3F;

    std::uint16_t callers_ = 0;
};

#else

// Integer arithmetic has no mode to set.
class ExtendedPrecision
{
public:
    ExtendedPrecision() {}
};

#endif
