#pragma once

#include "generator/double_bits.h"
#include "generator/inlining.h"
#include "generator/wide_unsigned.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <limits>

namespace generator {

// The 80-bit extended real of the x87 FPU, computed with integers only: a
// 64-bit significand with an explicit integer bit, a 15-bit exponent and a
// sign, each operation rounded once to nearest, ties to even, with gradual
// underflow straight to the subnormal grid, overflow to infinity and the
// FPU's NaNs. The FPU does the same with its precision control at 64 bits,
// so a picture drawn with this type is the picture the FPU draws.
//
// The bits are laid out as the FPU stores them in memory on a little-endian
// machine: the significand, then sign and exponent.
class SoftExtended
{
public:
    constexpr SoftExtended() = default;

    // Exact for every int.
    constexpr SoftExtended(int value)
    {
        if (value == 0)
            return;
        const bool negative = value < 0;
        const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        const int shift = std::countl_zero(magnitude);
        significand_ = magnitude << shift;
        signExponent_ = (negative ? SignBit : 0) | static_cast<unsigned>(Bias + 63 - shift);
    }

    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        return SoftExtended(signExponent, significand);
    }

    constexpr std::uint16_t SignExponent() const { return static_cast<std::uint16_t>(signExponent_ & FpuBits); }
    constexpr std::uint64_t Significand() const { return significand_; }

    // Rounded to the nearest double, ties to even, as the FPU stores one.
    explicit constexpr operator double() const;

    constexpr SoftExtended operator-() const { return SoftExtended(Tagged{}, signExponent_ ^ SignBit, significand_); }

    SELVANTO_ALWAYS_INLINE friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, 0); }
    SELVANTO_ALWAYS_INLINE friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, SignBit); }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);

    // NaN equals nothing and orders with nothing; -0 equals +0.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b)
    {
        // Not a comparison of bits: a pseudo-denormal equals the normal of
        // the same value.
        return (a <=> b) == 0;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

    // To the nearest integer, ties to even. A NaN, an infinity or a value
    // outside the 64-bit range gives -2^63, as the FPU's integer store does.
    friend constexpr std::int64_t RoundToInteger(SoftExtended value);
    // RoundToInteger(a * b), the product rounded to the format first, as
    // the FPU does, but without forming it as a value in between.
    friend constexpr std::int64_t RoundProductToInteger(SoftExtended a, SoftExtended b);

    // 2 * value, exact: for a normal value that stays normal, one up in the
    // exponent.
    friend constexpr SoftExtended Twice(SoftExtended value)
    {
        if ((value.Fields() & (AbnormalBit | MaxExponent)) < MaxExponent - 1) [[likely]]
            return SoftExtended(Tagged{}, value.signExponent_ + 1, value.significand_);
        return value * 2;
    }

private:
    static constexpr int Bias = 16383;
    static constexpr int MaxExponent = 0x7FFF; // infinities and NaNs
    static constexpr unsigned SignBit = 0x8000;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;
    // The FPU's answer to an invalid operation: a negative quiet NaN.
    static constexpr unsigned IndefiniteSignExponent = 0xFFFF;
    static constexpr std::uint64_t IndefiniteSignificand = IntegerBit | QuietBit;
    static constexpr unsigned FpuBits = 0xFFFF;
    // Beside the FPU's bits, set for every value that is not normal, that
    // is, without an exponent between 1 and MaxExponent - 1 and the integer
    // bit: each operation tests both operands for its common case with one
    // instruction, and results of the common case, normal by construction,
    // are stored without the test.
    static constexpr unsigned AbnormalBit = 0x10000;

    static constexpr bool NormalBits(unsigned signExponent, std::uint64_t significand)
    {
        return static_cast<unsigned>((signExponent & MaxExponent) - 1) < MaxExponent - 1 && (significand & IntegerBit) != 0;
    }

    constexpr SoftExtended(unsigned signExponent, std::uint64_t significand)
        : significand_(significand), signExponent_(signExponent | (NormalBits(signExponent, significand) ? 0 : AbnormalBit))
    {
    }

    // signExponent carries AbnormalBit as it should already.
    struct Tagged
    {
    };
    constexpr SoftExtended(Tagged, unsigned signExponent, std::uint64_t significand) : significand_(significand), signExponent_(signExponent) {}

    constexpr unsigned Fields() const { return signExponent_; }
    constexpr int ExponentField() const { return static_cast<int>(Fields() & MaxExponent); }
    constexpr unsigned Sign() const { return (Fields() >> 15) & 1; }
    static constexpr bool BothNormal(SoftExtended a, SoftExtended b) { return ((a.signExponent_ | b.signExponent_) & AbnormalBit) == 0; }
    constexpr bool IsZero() const { return ExponentField() == 0 && significand_ == 0; }
    constexpr bool IsNaN() const { return ExponentField() == MaxExponent && (significand_ << 1) != 0; }
    // The FPU's comparisons find NaNs and the encodings it does not support
    // (an exponent above 0 without the integer bit) unordered.
    constexpr bool OrdersWithNothing() const { return IsNaN() || (ExponentField() != 0 && (significand_ & IntegerBit) == 0); }
    // The exponent that, with the significand, orders magnitudes: a
    // pseudo-denormal (exponent 0, integer bit set) is worth what it would be
    // with exponent 1.
    constexpr int OrderingExponent() const { return ExponentField() == 0 ? static_cast<int>(significand_ >> 63) : ExponentField(); }

    static constexpr SoftExtended Pack(unsigned sign, int exponent, std::uint64_t significand)
    {
        return SoftExtended((sign << 15) | static_cast<unsigned>(exponent), significand);
    }
    static constexpr SoftExtended Zero(unsigned sign) { return Pack(sign, 0, 0); }
    static constexpr SoftExtended Infinity(unsigned sign) { return Pack(sign, MaxExponent, IntegerBit); }
    static constexpr SoftExtended Indefinite() { return SoftExtended(IndefiniteSignExponent, IndefiniteSignificand); }

    // A finite non-zero value with its significand shifted so that the
    // integer bit is set: value = significand * 2^(exponent - Bias - 63).
    // Subnormals get an exponent of 0 or below.
    struct Unpacked
    {
        unsigned sign;
        int exponent;
        std::uint64_t significand;
    };

    enum class Kind { Zero, Finite, Infinity, NaN, Invalid };

    constexpr Kind Classify() const
    {
        const int exponent = ExponentField();
        if (exponent == MaxExponent) {
            if ((significand_ & IntegerBit) == 0)
                return Kind::Invalid; // pseudo-infinity or pseudo-NaN
            return (significand_ << 1) == 0 ? Kind::Infinity : Kind::NaN;
        }
        if (exponent == 0)
            return significand_ == 0 ? Kind::Zero : Kind::Finite;
        return (significand_ & IntegerBit) != 0 ? Kind::Finite : Kind::Invalid; // an unnormal
    }

    constexpr Unpacked Unpack() const
    {
        if (ExponentField() != 0)
            return {Sign(), ExponentField(), significand_};
        // A subnormal has the exponent of the smallest normal, 1.
        const int shift = std::countl_zero(significand_);
        return {Sign(), 1 - shift, significand_ << shift};
    }

    // The high half of significand rounded to nearest, ties to even, by its
    // low half, without a branch on the bits, whose rounding is as good as
    // random: adding just under half a place, or exactly half when the high
    // half is odd, carries into it exactly when RoundsUp says. 0 when the
    // rounding carries out of a high half of all ones.
    static constexpr std::uint64_t RoundedHigh(Wide significand)
    {
        return (significand + Wide{0, (IntegerBit - 1) + (significand.high & 1)}).high;
    }

    // Rounds significand * 2^(exponent - Bias - 127) to the format, with the
    // sign bit in place, SignBit or 0; the integer bit of significand.high is
    // set. The common case, a normal result, is settled here; everything
    // else goes to RoundToFormat, as does a carry out of the significand.
    SELVANTO_ALWAYS_INLINE static constexpr SoftExtended Finish(unsigned signBit, int exponent, Wide significand)
    {
        const std::uint64_t rounded = RoundedHigh(significand);
        if (static_cast<unsigned>(rounded != 0) & static_cast<unsigned>(static_cast<unsigned>(exponent - 1) < MaxExponent - 1)) [[likely]]
            return SoftExtended(Tagged{}, signBit | static_cast<unsigned>(exponent), rounded);
        return RoundToFormat(signBit >> 15, exponent, significand);
    }

    // Whether the low half, the part below the last place kept, rounds the
    // high half up: above half a place, or exactly half with an odd high half.
    static constexpr bool RoundsUp(Wide significand)
    {
        return (significand.low > IntegerBit) | ((significand.low == IntegerBit) & ((significand.high & 1) != 0));
    }

    // Finish for every exponent: results below the normal range are rounded
    // once, on the grid of subnormals, and results above it become infinite.
    SELVANTO_NEVER_INLINE static constexpr SoftExtended RoundToFormat(unsigned sign, int exponent, Wide significand)
    {
        if (exponent >= MaxExponent)
            return Infinity(sign);
        if (exponent < 1) {
            significand = ShiftRightSticky(significand, 1 - exponent);
            exponent = 1;
        }
        std::uint64_t rounded = significand.high;
        if (RoundsUp(significand)) {
            if (++rounded == 0) {
                rounded = IntegerBit;
                ++exponent;
            }
        }
        if (exponent >= MaxExponent)
            return Infinity(sign);
        // A subnormal that rounded up to the smallest normal gains its
        // integer bit, and with it the exponent 1.
        return Pack(sign, (rounded & IntegerBit) != 0 ? exponent : 0, rounded);
    }

    // The sum of two finite values, |a| >= |b|, whose exponents differ by
    // less than 64: the smaller significand, shifted into place, then fits in
    // two words with nothing lost. The signs of orbit coordinates follow no
    // pattern, so adding and subtracting share one branch-free path: b is
    // negated in two's complement when the signs differ, and the sum is then
    // moved right by its carry or left by its leading zeros.
    SELVANTO_ALWAYS_INLINE static constexpr SoftExtended AddClose(Unpacked a, Unpacked b)
    {
        const int distance = a.exponent - b.exponent;
        const std::uint64_t subtract = a.sign != b.sign;
        const std::uint64_t negate = 0 - subtract;
        const std::uint64_t smallLow = (((b.significand << 1) << (63 - distance)) ^ negate) + subtract;
        const std::uint64_t smallHigh = ((b.significand >> distance) ^ negate) + (subtract & (smallLow == 0));
        const std::uint64_t high = a.significand + smallHigh;
        const std::uint64_t low = smallLow;
        if (subtract && high == 0) [[unlikely]]
            return CancelledSum(a.sign, a.exponent, Wide{high, low});
        const bool carry = (high < a.significand) & !subtract;
        const int leadingZeros = std::countl_zero(high) & (carry - 1);
        const Wide shiftedRight{(high >> 1) | IntegerBit, (high << 63) | (low >> 1) | (low & 1)};
        const Wide shiftedLeft{(high << leadingZeros) | ((low >> 1) >> (63 - leadingZeros)), low << leadingZeros};
        const Wide sum{Select(carry, shiftedRight.high, shiftedLeft.high), Select(carry, shiftedRight.low, shiftedLeft.low)};
        return Finish(a.sign << 15, a.exponent + carry - leadingZeros, sum);
    }

    // A difference whose high word cancelled to nothing.
    SELVANTO_NEVER_INLINE static constexpr SoftExtended CancelledSum(unsigned sign, int exponent, Wide difference)
    {
        if (generator::IsZero(difference))
            return Zero(0);
        const int shift = CountLeadingZeros(difference);
        return Finish(sign << 15, exponent - shift, ShiftLeft(difference, shift));
    }

    // Picks `chosen` when the condition holds, `other` otherwise, by masks
    // rather than a branch, which compilers would make of a conditional.
    static constexpr std::uint64_t Select(bool condition, std::uint64_t chosen, std::uint64_t other)
    {
        return other ^ ((chosen ^ other) & (0 - static_cast<std::uint64_t>(condition)));
    }

    SELVANTO_ALWAYS_INLINE static constexpr SoftExtended AddOrdered(Unpacked a, Unpacked b)
    {
        const bool swap = (a.exponent < b.exponent) | ((a.exponent == b.exponent) & (a.significand < b.significand));
        const auto exponentOf = [swap](int chosen, int other) { return static_cast<int>(Select(swap, static_cast<std::uint64_t>(chosen), static_cast<std::uint64_t>(other))); };
        const Unpacked larger{static_cast<unsigned>(Select(swap, b.sign, a.sign)), exponentOf(b.exponent, a.exponent), Select(swap, b.significand, a.significand)};
        const Unpacked smaller{static_cast<unsigned>(Select(swap, a.sign, b.sign)), exponentOf(a.exponent, b.exponent), Select(swap, a.significand, b.significand)};
        if (larger.exponent - smaller.exponent < 64) [[likely]]
            return AddClose(larger, smaller);
        return AddFar(larger, smaller);
    }

    // The smaller value lies wholly below the larger one's last place.
    SELVANTO_NEVER_INLINE static constexpr SoftExtended AddFar(Unpacked a, Unpacked b)
    {
        const Wide big{a.significand, 0};
        const Wide small = ShiftRightSticky(Wide{b.significand, 0}, a.exponent - b.exponent);
        if (a.sign == b.sign) {
            Wide sum = big + small;
            int exponent = a.exponent;
            if (sum.high < a.significand) {
                sum = ShiftRightSticky(sum, 1);
                sum.high |= IntegerBit;
                ++exponent;
            }
            return Finish(a.sign << 15, exponent, sum);
        }
        const Wide difference = big - small;
        const int shift = CountLeadingZeros(difference);
        return Finish(a.sign << 15, a.exponent - shift, ShiftLeft(difference, shift));
    }

    // The product of two significands lies in [2^126, 2^128): when its top
    // bit is clear, adding the product to itself, rather than a branch,
    // brings its integer bit to the top. top says whether it was there.
    struct Product
    {
        int top;
        Wide significand;
    };
    SELVANTO_ALWAYS_INLINE static constexpr Product NormalizedProduct(std::uint64_t a, std::uint64_t b)
    {
        const Wide product = MultiplyWide(a, b);
        const std::uint64_t top = product.high >> 63;
        const std::uint64_t doubling = top - 1;
        return {static_cast<int>(top), product + Wide{product.high & doubling, product.low & doubling}};
    }

    SELVANTO_ALWAYS_INLINE static constexpr SoftExtended MultiplyFinite(unsigned signBit, Unpacked a, Unpacked b)
    {
        const Product product = NormalizedProduct(a.significand, b.significand);
        return Finish(signBit, a.exponent + b.exponent - Bias + product.top, product.significand);
    }

    // The product of two normal values rounded to 64 bits, with no
    // attention to the range of exponents: a significand of 0 when the
    // rounding carried out of all ones.
    struct Rounded
    {
        int exponent;
        std::uint64_t significand;
    };
    SELVANTO_ALWAYS_INLINE static constexpr Rounded RoundedProduct(SoftExtended a, SoftExtended b)
    {
        const Product product = NormalizedProduct(a.significand_, b.significand_);
        return {a.ExponentField() + b.ExponentField() - Bias + product.top, RoundedHigh(product.significand)};
    }

    static constexpr SoftExtended DivideFinite(unsigned sign, Unpacked a, Unpacked b)
    {
        // Both significands lie in [2^63, 2^64), so their quotient lies in
        // (1/2, 2): one bit before the point when a >= b, none otherwise.
        const bool atLeastOne = a.significand >= b.significand;
        const std::uint64_t first = atLeastOne ? a.significand - b.significand : a.significand;
        const WideQuotient high = DivideWide(Wide{first, 0}, b.significand);
        const WideQuotient low = DivideWide(Wide{high.remainder, 0}, b.significand);
        const std::uint64_t inexact = low.remainder != 0;
        const int exponent = a.exponent - b.exponent + Bias;
        if (atLeastOne)
            return Finish(sign << 15, exponent, ShiftRightSticky(Wide{high.quotient, low.quotient | inexact}, 1) + Wide{IntegerBit, 0});
        return Finish(sign << 15, exponent - 1, Wide{high.quotient, low.quotient | inexact});
    }

    // The FPU's choice among NaN operands: a quiet NaN over a signalling
    // one, else the larger significand, else the positive one, and always
    // made quiet.
    static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b)
    {
        SoftExtended chosen = a;
        if (!a.IsNaN())
            chosen = b;
        else if (b.IsNaN()) {
            const bool aQuiet = (a.significand_ & QuietBit) != 0;
            const bool bQuiet = (b.significand_ & QuietBit) != 0;
            if (aQuiet != bQuiet)
                chosen = aQuiet ? a : b;
            else if (b.significand_ > a.significand_ || (b.significand_ == a.significand_ && b.Sign() == 0))
                chosen = b;
        }
        chosen.significand_ |= QuietBit;
        return chosen;
    }

    SELVANTO_ALWAYS_INLINE static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, unsigned negateB)
    {
        if (BothNormal(a, b)) [[likely]]
            return AddNear(a.Fields(), a.significand_, b.Fields() ^ negateB, b.significand_);
        return AddSpecial(a, b, negateB);
    }

    // The sum of two normal values whose exponents differ by at most 62,
    // given their sign and exponent fields.
    // The signs and sizes of orbit coordinates follow no pattern a branch
    // predictor could learn, so adding and subtracting, with either operand
    // the larger, take the same instructions: masks pick the larger
    // magnitude, which goes to the top of two words but one, the smaller is
    // placed below it by the distance of the exponents, which loses nothing,
    // and a difference is the complement of the complement of the larger
    // plus the smaller. Other distances, and differences that cancel down to
    // one word, are rare.
    SELVANTO_ALWAYS_INLINE static constexpr SoftExtended AddNear(unsigned signExponentA, std::uint64_t significandA, unsigned signExponentB,
                                                                 std::uint64_t significandB)
    {
        const int exponentA = signExponentA & MaxExponent;
        const int exponentB = signExponentB & MaxExponent;
        // |a| < |b|: the exponents in order, or equal with the significands
        // borrowing.
        const std::uint64_t swap = static_cast<std::uint64_t>(exponentA - exponentB - (significandA < significandB)) >> 63;
        const std::uint64_t swapMask = 0 - swap;
        const std::uint64_t significandSwap = (significandA ^ significandB) & swapMask;
        const std::uint64_t larger = significandA ^ significandSwap;
        const std::uint64_t smaller = significandB ^ significandSwap;
        const auto signExponentSwap = static_cast<unsigned>((signExponentA ^ signExponentB) & swapMask);
        const unsigned largerSignExponent = signExponentA ^ signExponentSwap;
        const int largerExponent = largerSignExponent & MaxExponent;
        const int distance = largerExponent - ((signExponentB ^ signExponentSwap) & MaxExponent);
        if (distance > 62) [[unlikely]]
            return AddUnpacked({static_cast<unsigned>(signExponentA >> 15), exponentA, significandA},
                               {static_cast<unsigned>(signExponentB >> 15), exponentB, significandB});
        const std::uint64_t flip = 0 - static_cast<std::uint64_t>((signExponentA ^ signExponentB) >> 15);
        const Wide sum = Wide{(larger >> 1) ^ flip, (larger << 63) ^ flip} + Wide{smaller >> (distance + 1), smaller << (63 - distance)};
        const Wide magnitude{sum.high ^ flip, sum.low ^ flip};
        if (magnitude.high == 0) [[unlikely]]
            return AddUnpacked({static_cast<unsigned>(signExponentA >> 15), exponentA, significandA},
                               {static_cast<unsigned>(signExponentB >> 15), exponentB, significandB});
        const int shift = std::countl_zero(magnitude.high);
        // 63 - shift, written as the bit index of the leading one it is.
        const Wide normalized{(magnitude.high << shift) | ((magnitude.low >> 1) >> (shift ^ 63)), magnitude.low << shift};
        return Finish(largerSignExponent & SignBit, largerExponent + 1 - shift, normalized);
    }

    SELVANTO_NEVER_INLINE static constexpr SoftExtended AddUnpacked(Unpacked a, Unpacked b) { return AddOrdered(a, b); }

    SELVANTO_NEVER_INLINE static constexpr SoftExtended AddSpecial(SoftExtended a, SoftExtended b, unsigned negateB)
    {
        const Kind kindA = a.Classify();
        const Kind kindB = b.Classify();
        // An unsupported operand makes the indefinite even beside a NaN.
        if (kindA == Kind::Invalid || kindB == Kind::Invalid)
            return Indefinite();
        if (kindA == Kind::NaN || kindB == Kind::NaN)
            return PropagateNaN(a, b);
        const unsigned signB = b.Sign() ^ (negateB >> 15);
        if (kindA == Kind::Infinity || kindB == Kind::Infinity) {
            if (kindA == Kind::Infinity && kindB == Kind::Infinity && a.Sign() != signB)
                return Indefinite();
            return kindA == Kind::Infinity ? a : Infinity(signB);
        }
        if (kindA == Kind::Zero && kindB == Kind::Zero)
            return Zero(a.Sign() & signB);
        if (kindB == Kind::Zero)
            return Finish(a.Sign() << 15, a.Unpack().exponent, Wide{a.Unpack().significand, 0});
        Unpacked unpackedB = b.Unpack();
        unpackedB.sign = signB;
        if (kindA == Kind::Zero)
            return Finish(signB << 15, unpackedB.exponent, Wide{unpackedB.significand, 0});
        return AddOrdered(a.Unpack(), unpackedB);
    }

    static constexpr bool IsInvalidOrNaN(Kind kind) { return kind == Kind::Invalid || kind == Kind::NaN; }

    // What a product or quotient with an unsupported or NaN operand gives:
    // an unsupported operand makes the indefinite even beside a NaN.
    static constexpr SoftExtended InvalidOrNaNResult(SoftExtended a, SoftExtended b)
    {
        if (a.Classify() == Kind::Invalid || b.Classify() == Kind::Invalid)
            return Indefinite();
        return PropagateNaN(a, b);
    }

    SELVANTO_NEVER_INLINE static constexpr SoftExtended MultiplySpecial(SoftExtended a, SoftExtended b)
    {
        const Kind kindA = a.Classify();
        const Kind kindB = b.Classify();
        const unsigned sign = a.Sign() ^ b.Sign();
        if (IsInvalidOrNaN(kindA) || IsInvalidOrNaN(kindB))
            return InvalidOrNaNResult(a, b);
        if (kindA == Kind::Infinity || kindB == Kind::Infinity)
            return kindA == Kind::Zero || kindB == Kind::Zero ? Indefinite() : Infinity(sign);
        if (kindA == Kind::Zero || kindB == Kind::Zero)
            return Zero(sign);
        return MultiplyFinite(sign << 15, a.Unpack(), b.Unpack());
    }

    SELVANTO_NEVER_INLINE static constexpr SoftExtended DivideSpecial(SoftExtended a, SoftExtended b)
    {
        const Kind kindA = a.Classify();
        const Kind kindB = b.Classify();
        const unsigned sign = a.Sign() ^ b.Sign();
        if (IsInvalidOrNaN(kindA) || IsInvalidOrNaN(kindB))
            return InvalidOrNaNResult(a, b);
        if (kindA == Kind::Infinity)
            return kindB == Kind::Infinity ? Indefinite() : Infinity(sign);
        if (kindB == Kind::Infinity)
            return Zero(sign);
        if (kindB == Kind::Zero)
            return kindA == Kind::Zero ? Indefinite() : Infinity(sign);
        if (kindA == Kind::Zero)
            return Zero(sign);
        return DivideFinite(sign, a.Unpack(), b.Unpack());
    }

    // The integer nearest significand * 2^(power - 63), with the sign bit
    // given in place, for power -1 ... 62, so that 1 ... 64 bits fall below
    // the units place. A magnitude that rounds up to 2^63 gives -2^63 with
    // either sign, which is the FPU's integer indefinite for the positive
    // one and the exact result for the negative one.
    SELVANTO_ALWAYS_INLINE static constexpr std::int64_t RoundToIntegerAt(unsigned signBit, int power, std::uint64_t significand)
    {
        const int dropped = 63 - power;
        const std::uint64_t kept = (significand >> 1) >> (dropped - 1);
        const std::uint64_t rest = significand << (64 - dropped);
        const std::uint64_t magnitude = RoundedHigh(Wide{kept, rest});
        const std::uint64_t negative = signBit >> 15;
        return static_cast<std::int64_t>((magnitude ^ (0 - negative)) + negative);
    }

    SELVANTO_NEVER_INLINE static constexpr std::int64_t RoundProductToIntegerSpecial(SoftExtended a, SoftExtended b) { return RoundToInteger(a * b); }

    // Everything but a normal value of magnitude 1/2 up to 2^63: 0 for the
    // small ones, the FPU's integer indefinite, -2^63, for the rest. The
    // one value of the rest that fits, -2^63 itself, is that same integer.
    SELVANTO_NEVER_INLINE static constexpr std::int64_t RoundToIntegerSpecial(SoftExtended value)
    {
        const Kind kind = value.Classify();
        if (kind == Kind::Zero || (kind == Kind::Finite && value.Unpack().exponent - Bias < -1))
            return 0;
        return std::numeric_limits<std::int64_t>::min();
    }

    std::uint64_t significand_ = 0;
    // Held in a full register's width: arithmetic on 16-bit registers
    // would merge into their old contents, a needless dependency.
    unsigned signExponent_ = AbnormalBit;
};

SELVANTO_ALWAYS_INLINE constexpr SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    if (SoftExtended::BothNormal(a, b)) [[likely]]
        return SoftExtended::MultiplyFinite((a.Fields() ^ b.Fields()) & SoftExtended::SignBit, {a.Sign(), a.ExponentField(), a.significand_},
                                            {b.Sign(), b.ExponentField(), b.significand_});
    return SoftExtended::MultiplySpecial(a, b);
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    return SoftExtended::DivideSpecial(a, b);
}

constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
{
    if (a.OrdersWithNothing() || b.OrdersWithNothing())
        return std::partial_ordering::unordered;
    if (a.IsZero() && b.IsZero())
        return std::partial_ordering::equivalent;
    if (a.Sign() != b.Sign())
        return a.Sign() != 0 ? std::partial_ordering::less : std::partial_ordering::greater;
    // Among values of one sign, exponent then significand orders the
    // magnitudes, subnormals included.
    const std::strong_ordering magnitude = a.OrderingExponent() != b.OrderingExponent()
                                               ? a.OrderingExponent() <=> b.OrderingExponent()
                                               : a.significand_ <=> b.significand_;
    return a.Sign() != 0 ? 0 <=> magnitude : magnitude <=> 0;
}

constexpr SoftExtended::operator double() const
{
    constexpr int DoubleBias = 1023;
    constexpr int DroppedBits = 64 - 53;
    constexpr std::uint64_t DoubleInfinity = std::uint64_t{0x7FF} << 52;
    const std::uint64_t sign = std::uint64_t{Sign()} << 63;
    switch (Classify()) {
    case Kind::Zero:
        return DoubleFromBits(sign);
    case Kind::Infinity:
        return DoubleFromBits(sign | DoubleInfinity);
    case Kind::NaN:
        return DoubleFromBits(sign | DoubleInfinity | ((significand_ | QuietBit) << 1 >> (DroppedBits + 1)));
    case Kind::Invalid:
        return DoubleFromBits(std::uint64_t{0xFFF8} << 48);
    case Kind::Finite:
        break;
    }
    const Unpacked value = Unpack();
    const int exponent = value.exponent - Bias + DoubleBias;
    if (exponent >= 2 * DoubleBias + 1)
        return DoubleFromBits(sign | DoubleInfinity);
    // Below the normal doubles, the last place kept is 2^-1074.
    const int dropped = exponent >= 1 ? DroppedBits : DroppedBits + 1 - exponent;
    if (dropped > 64)
        return DoubleFromBits(sign);
    const std::uint64_t kept = dropped == 64 ? 0 : value.significand >> dropped;
    const std::uint64_t rest = dropped == 64 ? value.significand : value.significand << (64 - dropped);
    const std::uint64_t rounded = kept + (rest > IntegerBit || (rest == IntegerBit && (kept & 1) != 0));
    if (exponent < 1)
        return DoubleFromBits(sign | rounded); // a carry into bit 52 makes the smallest normal
    // A carry out of the 53 bits leaves the significand 2^53: one exponent up.
    const std::uint64_t bits = (static_cast<std::uint64_t>(exponent - 1) << 52) + rounded;
    return DoubleFromBits(sign | (bits >= DoubleInfinity ? DoubleInfinity : bits));
}

SELVANTO_ALWAYS_INLINE constexpr std::int64_t RoundToInteger(SoftExtended value)
{
    // A normal value with the power of its integer bit between -1 and 62.
    const int power = static_cast<int>(value.Fields() & (SoftExtended::AbnormalBit | SoftExtended::MaxExponent)) - SoftExtended::Bias;
    if (static_cast<unsigned>(power + 1) < 64) [[likely]]
        return SoftExtended::RoundToIntegerAt(value.Fields() & SoftExtended::SignBit, power, value.significand_);
    return SoftExtended::RoundToIntegerSpecial(value);
}

SELVANTO_ALWAYS_INLINE constexpr std::int64_t RoundProductToInteger(SoftExtended a, SoftExtended b)
{
    if (SoftExtended::BothNormal(a, b)) [[likely]] {
        const SoftExtended::Rounded product = SoftExtended::RoundedProduct(a, b);
        // The power of the product's integer bit.
        const int power = product.exponent - SoftExtended::Bias;
        if (static_cast<unsigned>(product.significand != 0) & static_cast<unsigned>(static_cast<unsigned>(power + 1) < 64)) [[likely]]
            return SoftExtended::RoundToIntegerAt((a.Fields() ^ b.Fields()) & SoftExtended::SignBit, power, product.significand);
    }
    return SoftExtended::RoundProductToIntegerSpecial(a, b);
}

} // namespace generator
