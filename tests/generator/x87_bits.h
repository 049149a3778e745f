#pragma once

#include "generator/soft_extended.h"

#include <cstdint>
#include <cstring>
#include <limits>

// The FPU side of the SoftExtended comparisons: long double here is the x87
// extended real, which keeps in its first ten bytes exactly what SoftExtended
// holds, the significand and then sign and exponent.
static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "these tests need long double to be the x87 extended real");

inline long double ToLongDouble(generator::SoftExtended value)
{
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = value.Significand();
    const std::uint16_t signExponent = value.SignExponent();
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + sizeof significand, &signExponent, sizeof signExponent);
    long double result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

inline generator::SoftExtended ToSoftExtended(long double value)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signExponent, bytes + sizeof significand, sizeof signExponent);
    return generator::SoftExtended::FromBits(signExponent, significand);
}

// Sets the x87 control word for its lifetime: precision 64 bits, round to
// nearest, every exception masked, whatever the process started with. Flags
// raised meanwhile are cleared before the old word comes back, so that an
// exception the old word unmasks cannot fire later on our account.
class X87ControlScope
{
public:
    X87ControlScope()
    {
        asm volatile("fnstcw %0" : "=m"(saved_) : : "memory");
        asm volatile("fnclex\n\tfldcw %0" : : "m"(Wanted) : "memory");
    }
    ~X87ControlScope() { asm volatile("fnclex\n\tfldcw %0" : : "m"(saved_) : "memory"); }
    X87ControlScope(const X87ControlScope&) = delete;
    X87ControlScope& operator=(const X87ControlScope&) = delete;

    static std::uint16_t Current()
    {
        std::uint16_t word;
        asm volatile("fnstcw %0" : "=m"(word) : : "memory");
        return word;
    }

    // Exceptions masked (bits 0-5), precision control 11 = 64 bits,
    // rounding control 00 = nearest even.
    static constexpr std::uint16_t Wanted = 0x037F;

private:
    std::uint16_t saved_ = 0;
};

// The four operations as single FPU instructions on st(0) = a, st(1) = b.
// Written out so that the compiler can neither fold them with its own
// arithmetic nor move them past a change of the control word.
inline long double X87Add(long double a, long double b)
{
    long double result;
    asm volatile("fadd %2, %0" : "=t"(result) : "0"(a), "u"(b));
    return result;
}

inline long double X87Subtract(long double a, long double b)
{
    long double result;
    asm volatile("fsub %2, %0" : "=t"(result) : "0"(a), "u"(b));
    return result;
}

inline long double X87Multiply(long double a, long double b)
{
    long double result;
    asm volatile("fmul %2, %0" : "=t"(result) : "0"(a), "u"(b));
    return result;
}

inline long double X87Divide(long double a, long double b)
{
    long double result;
    asm volatile("fdiv %2, %0" : "=t"(result) : "0"(a), "u"(b));
    return result;
}
