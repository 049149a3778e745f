#pragma once

#include "generator/extended_real.h"

#include <cstdint>

namespace generator {

#if defined(SELVANTO_X87_EXTENDED)

// Holds the x87 FPU at 64-bit precision, rounding to nearest, with every
// exception masked, for as long as it lives, then gives the caller back its
// own control word and exception flags. A host or library that lowered the
// precision to 53 bits would otherwise change every picture; and the inexact
// results of a run, left flagged under a caller's word that unmasks them,
// would trap at the caller's next FPU instruction.
class ExtendedPrecision
{
public:
    ExtendedPrecision()
    {
        __asm__ volatile("fnstcw %0" : "=m"(callersControl_));
        __asm__ volatile("fnstsw %0" : "=m"(callersStatus_));
        const std::uint16_t drawing = DrawingControl(callersControl_);
        __asm__ volatile("fldcw %0" : : "m"(drawing));
    }

    // For a thread that runs nothing but frames of drawing runs, and so has
    // no caller to give anything back to: sets the drawing control word if
    // the thread does not have it yet, and keeps it. Costs a nanosecond where
    // the guard's restoring costs a hundred, and helper threads trace
    // thousands of frames a run.
    static void HoldOnThisThread()
    {
        std::uint16_t control = 0;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        const std::uint16_t drawing = DrawingControl(control);
        if (control != drawing)
            __asm__ volatile("fldcw %0" : : "m"(drawing));
    }

    ~ExtendedPrecision()
    {
        // The environment as the 32-bit layout FNSTENV writes in every mode:
        // control word, status word, then tags and pointers left as they are.
        std::uint32_t environment[7];
        __asm__ volatile("fnstenv %0" : "=m"(environment));
        environment[0] = (environment[0] & 0xFFFF0000u) | callersControl_;
        environment[1] = (environment[1] & ~std::uint32_t{FlagBits}) | (callersStatus_ & FlagBits);
        __asm__ volatile("fldenv %0" : : "m"(environment));
    }

    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

private:
    static constexpr std::uint16_t AllExceptionsMasked = 0x003F;
    static constexpr std::uint16_t Precision64 = 0x0300;
    // Exception masks, precision control and rounding control; rounding
    // control 0 is to nearest.
    static constexpr std::uint16_t ControlledBits = 0x0F3F;
    // The six exception flags, the stack fault, the error summary and busy.
    static constexpr std::uint16_t FlagBits = 0x80FF;

    static std::uint16_t DrawingControl(std::uint16_t control)
    {
        return static_cast<std::uint16_t>((control & ~ControlledBits) | Precision64 | AllExceptionsMasked);
    }

    std::uint16_t callersControl_ = 0;
    std::uint16_t callersStatus_ = 0;
};

#else

// Integer arithmetic has no mode to set.
class ExtendedPrecision
{
public:
    ExtendedPrecision() {}
    static void HoldOnThisThread() {}
};

#endif

} // namespace generator
