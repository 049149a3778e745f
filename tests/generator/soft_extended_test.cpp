// SoftExtended against the x87 FPU of this machine, operand pair by operand
// pair: every result must carry the very bits the FPU produces.
#include "generator/soft_extended.h"
#include "tests/generator/x87_bits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>

using generator::RoundProductToInteger;
using generator::RoundToInteger;
using generator::SoftExtended;

namespace {

constexpr int Bias = 16383;
constexpr int MaxNormalExponent = 0x7FFE;
constexpr int NonFiniteExponent = 0x7FFF;
constexpr std::uint64_t Top = std::uint64_t{1} << 63;
constexpr std::uint64_t Quiet = std::uint64_t{1} << 62;

// Pairs per family and seed. An unoptimised build (the sanitizer one) runs
// the same cases over ten times slower, so it gets fewer of them.
#if defined(__OPTIMIZE__)
constexpr int PairsPerFamily = 125000;
#else
constexpr int PairsPerFamily = 30000;
#endif

// Deterministic on every platform, unlike the distributions of <random>.
class SplitMix64
{
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        state_ += 0x9E3779B97F4A7C15;
        std::uint64_t mixed = state_;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
        return mixed ^ (mixed >> 31);
    }

    // low ... high inclusive. The modulo bias is far below anything these
    // small ranges could notice.
    int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1)); }
    bool OneIn(int n) { return Next() % static_cast<std::uint64_t>(n) == 0; }
    unsigned Sign() { return static_cast<unsigned>(Next() >> 63); }

private:
    std::uint64_t state_;
};

constexpr std::uint64_t FixedSeed = 0x5E1A'7A0C'0FFE'E801;

// One fresh seed per process, or the one SELVANTO_SOFT_EXTENDED_SEED names,
// to repeat a failing run.
std::uint64_t FreshSeed()
{
    static const std::uint64_t seed = [] {
        if (const char* chosen = std::getenv("SELVANTO_SOFT_EXTENDED_SEED"))
            return static_cast<std::uint64_t>(std::strtoull(chosen, nullptr, 0));
        std::random_device device;
        const std::uint64_t high = device();
        const std::uint64_t low = device();
        const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return ((high << 32) | low) ^ ticks;
    }();
    return seed;
}

std::string HexSeed(std::uint64_t seed)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(seed));
    return text;
}

// Both seeds, with the fresh one written to the log and the XML report.
std::array<std::uint64_t, 2> Seeds()
{
    const std::string fresh = HexSeed(FreshSeed());
    ::testing::Test::RecordProperty("fresh_seed", fresh);
    std::cout << "[   SEED   ] fixed " << HexSeed(FixedSeed) << ", fresh " << fresh << " (SELVANTO_SOFT_EXTENDED_SEED=" << fresh
              << " repeats it)" << std::endl;
    return {FixedSeed, FreshSeed()};
}

std::string Hex(SoftExtended value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(value.SignExponent()),
                  static_cast<unsigned long long>(value.Significand()));
    return text;
}

bool SameBits(SoftExtended a, SoftExtended b)
{
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

std::uint64_t LowMask(int bits)
{
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

SoftExtended Bits(unsigned sign, int exponentField, std::uint64_t significand)
{
    return SoftExtended::FromBits(static_cast<std::uint16_t>((sign << 15) | static_cast<unsigned>(exponentField)), significand);
}

// A finite value significand * 2^(exponent - Bias - 63), the significand's
// top bit set. Exponents below 1 give the subnormal that truncation leaves
// (at least the smallest one); exponents above the range stop at its top.
SoftExtended Make(unsigned sign, int exponent, std::uint64_t significand)
{
    if (exponent > MaxNormalExponent)
        exponent = MaxNormalExponent;
    if (exponent >= 1)
        return Bits(sign, exponent, significand);
    const int shift = 1 - exponent;
    const std::uint64_t subnormal = shift >= 64 ? 0 : significand >> shift;
    return Bits(sign, 0, subnormal == 0 ? 1 : subnormal);
}

int ExponentOf(SoftExtended value)
{
    return value.SignExponent() & NonFiniteExponent;
}

// Normalised significands in shapes that make rounding work: uniform bits,
// few significant bits (exact results and exact ties), strings of ones that
// carry all the way, values just off a power of two.
std::uint64_t Significand(SplitMix64& random)
{
    const int style = random.Between(0, 9);
    const std::uint64_t bits = random.Next() | Top;
    switch (style) {
    case 0:
    case 1:
    case 2:
        return bits;
    case 3: {
        const int kept = random.Between(1, 16);
        return bits & ~LowMask(64 - kept);
    }
    case 4: {
        std::uint64_t scattered = Top;
        const int count = random.Between(0, 4);
        for (int i = 0; i < count; ++i) {
            const int position = random.Between(0, 62);
            scattered |= std::uint64_t{1} << position;
        }
        return scattered;
    }
    case 5: {
        const int holes = random.Between(0, 20);
        return ~(bits & LowMask(holes));
    }
    case 6: {
        const int above = random.Between(0, 20);
        return Top | (bits & LowMask(above));
    }
    case 7: {
        const int ones = random.Between(1, 63);
        return bits | LowMask(ones);
    }
    case 8: {
        const int zeros = random.Between(1, 63);
        return bits & ~LowMask(zeros);
    }
    default: {
        const int run = random.Between(1, 62);
        return bits ^ (LowMask(run) & 0xAAAAAAAAAAAAAAAA);
    }
    }
}

std::uint64_t FewBits(SplitMix64& random)
{
    const int kept = random.Between(1, 16);
    const std::uint64_t bits = random.Next() | Top;
    return bits & ~LowMask(64 - kept);
}

// Mostly near 1, where pictures live; some at the bottom of the range and
// some anywhere.
int BroadExponent(SplitMix64& random)
{
    const int region = random.Between(0, 19);
    if (region < 14)
        return Bias + random.Between(-80, 80);
    if (region < 17)
        return random.Between(1, 90);
    return random.Between(1, MaxNormalExponent);
}

SoftExtended Subnormal(SplitMix64& random)
{
    const unsigned sign = random.Sign();
    const std::uint64_t significand = Significand(random);
    const int shift = random.Between(1, 63);
    return Bits(sign, 0, significand >> shift);
}

// Zeros, infinities, NaNs of every kind, and the ends of the finite and
// subnormal ranges, each with either sign.
SoftExtended EdgeValue(SplitMix64& random)
{
    const unsigned sign = random.Sign();
    const std::uint64_t payload = random.Next();
    const int kind = random.Between(0, 12);
    switch (kind) {
    case 0:
        return Bits(sign, 0, 0);
    case 1:
        return Bits(sign, NonFiniteExponent, Top);
    case 2:
        return Bits(sign, NonFiniteExponent, Top | Quiet | payload);
    case 3: {
        const std::uint64_t signalling = payload & LowMask(62);
        return Bits(sign, NonFiniteExponent, Top | (signalling == 0 ? 1 : signalling));
    }
    case 4:
        return Bits(sign, NonFiniteExponent, Top | Quiet); // the indefinite and its positive twin
    case 5: {
        // Tiny payloads, so that two NaNs often have the same significand.
        const std::uint64_t small = payload & 3;
        const std::uint64_t quiet = (payload >> 2) & 1;
        return Bits(sign, NonFiniteExponent, Top | (quiet != 0 ? Quiet | small : (small == 0 ? 1 : small)));
    }
    case 6:
        return Bits(sign, 0, 1);
    case 7:
        return Bits(sign, 0, LowMask(63));
    case 8:
        return Bits(sign, 1, Top);
    case 9:
        return Bits(sign, MaxNormalExponent, ~std::uint64_t{0});
    case 10:
        return Bits(sign, Bias, Top);
    case 11:
        return Subnormal(random);
    default:
        return Bits(sign, Bias + 1, 0xC000000000000000); // 3
    }
}

// A canonical encoding from anywhere: every binade, subnormals and the edge
// values.
SoftExtended AnyEncoding(SplitMix64& random)
{
    const int pick = random.Between(0, 15);
    if (pick == 0)
        return EdgeValue(random);
    if (pick == 1)
        return Subnormal(random);
    const unsigned sign = random.Sign();
    const int exponent = random.Between(1, MaxNormalExponent);
    const std::uint64_t significand = Significand(random);
    return Bits(sign, exponent, significand);
}

// Raw random bits, made canonical: the integer bit is what the exponent
// field says it must be.
SoftExtended RandomBitPattern(SplitMix64& random)
{
    const std::uint64_t signExponent = random.Next() & 0xFFFF;
    const std::uint64_t bits = random.Next();
    const unsigned exponent = signExponent & NonFiniteExponent;
    const std::uint64_t significand = exponent == 0 ? bits & ~Top : bits | Top;
    return SoftExtended::FromBits(static_cast<std::uint16_t>(signExponent), significand);
}

// Exponents of two normal operands whose product has about the exponent
// target (the exponent field of the result before normalisation).
std::pair<int, int> ProductExponents(SplitMix64& random, int target)
{
    const int low = std::max(1, target + Bias - MaxNormalExponent);
    const int high = std::min(MaxNormalExponent, target + Bias - 1);
    const int first = random.Between(low, high);
    return {first, target + Bias - first};
}

std::pair<int, int> QuotientExponents(SplitMix64& random, int target)
{
    const int low = std::max(1, target - Bias + 1);
    const int high = std::min(MaxNormalExponent, target - Bias + MaxNormalExponent);
    const int first = random.Between(low, high);
    return {first, first - target + Bias};
}

int ResultExponent(SplitMix64& random)
{
    const int region = random.Between(0, 4);
    if (region < 3)
        return Bias + random.Between(-200, 200);
    if (region == 3)
        return random.Between(-66, 3);
    return MaxNormalExponent + random.Between(-3, 2);
}

// The inverse of an odd number modulo 2^64, by Newton's iteration: each step
// doubles the correct low bits, from the three an odd number is its own
// inverse to.
std::uint64_t InverseModulo64(std::uint64_t odd)
{
    std::uint64_t inverse = odd;
    for (int step = 0; step < 5; ++step)
        inverse *= 2 - odd * inverse;
    return inverse;
}

using Pair = std::pair<SoftExtended, SoftExtended>;

Pair RandomEncodings(SplitMix64& random)
{
    const bool raw = random.OneIn(2);
    const SoftExtended a = raw ? RandomBitPattern(random) : AnyEncoding(random);
    const SoftExtended b = raw ? RandomBitPattern(random) : AnyEncoding(random);
    return {a, b};
}

Pair NearbyExponents(SplitMix64& random)
{
    const unsigned signA = random.Sign();
    const unsigned signB = random.Sign();
    const int exponentA = BroadExponent(random);
    const int distance = random.Between(-70, 70);
    const std::uint64_t significandA = Significand(random);
    const std::uint64_t significandB = Significand(random);
    return {Make(signA, exponentA, significandA), Make(signB, exponentA + distance, significandB)};
}

Pair FewSignificantBits(SplitMix64& random)
{
    const unsigned signA = random.Sign();
    const unsigned signB = random.Sign();
    const int exponentA = BroadExponent(random);
    const bool near = random.OneIn(2);
    const int distance = random.Between(-70, 70);
    const int exponentB = near ? exponentA + distance : BroadExponent(random);
    const std::uint64_t significandA = FewBits(random);
    const std::uint64_t significandB = FewBits(random);
    return {Make(signA, exponentA, significandA), Make(signB, exponentB, significandB)};
}

// b sits d places below a's last place with exactly the pattern 1000... in
// the bits that fall below it, so a + b and a - b are exact ties; or one off
// that pattern, a hair either side of one.
Pair AdditionTies(SplitMix64& random)
{
    const unsigned signA = random.Sign();
    const unsigned signB = random.Sign();
    const int exponentA = BroadExponent(random);
    const std::uint64_t significandA = Significand(random);
    const int below = random.Between(1, 66);
    const std::uint64_t bits = random.Next() | Top;
    std::uint64_t significandB = below > 64 ? bits : (bits & ~LowMask(below)) | (std::uint64_t{1} << (below - 1));
    const int nudge = random.Between(0, 3);
    if (nudge == 1 && significandB != ~std::uint64_t{0})
        ++significandB;
    else if (nudge == 2 && significandB != Top)
        --significandB;
    return {Make(signA, exponentA, significandA), Make(signB, exponentA - below, significandB)};
}

Pair Cancellation(SplitMix64& random)
{
    const unsigned sign = random.Sign();
    const int exponent = BroadExponent(random);
    const std::uint64_t significand = Significand(random);
    const SoftExtended a = Make(sign, exponent, significand);
    const int shape = random.Between(0, 3);
    if (shape == 0) {
        const int changed = random.Between(1, 63);
        const std::uint64_t noise = random.Next();
        return {a, Make(sign, exponent, significand ^ (noise & LowMask(changed)))};
    }
    if (shape == 1) {
        // 1.000x against 0.111y one binade down.
        const int aboveBits = random.Between(0, 40);
        const std::uint64_t aboveNoise = random.Next();
        const int belowHoles = random.Between(0, 40);
        const std::uint64_t belowNoise = random.Next();
        const std::uint64_t above = Top | (aboveNoise & LowMask(aboveBits));
        const std::uint64_t belowSignificand = ~(belowNoise & LowMask(belowHoles));
        const SoftExtended first = Make(sign, exponent, above);
        const SoftExtended second = Make(sign, exponent - 1, belowSignificand);
        return random.OneIn(2) ? Pair{first, second} : Pair{second, first};
    }
    if (shape == 2)
        return {a, a};
    return {a, Make(sign ^ 1U, exponent, significand)};
}

// Significands whose trailing zeros add up to 63 have a 65-bit product that
// ends in a lone one: when the product fills 128 bits its low half is
// exactly 2^63, a tie. Flipping the lowest bit of one makes a near tie.
Pair ProductTies(SplitMix64& random)
{
    const unsigned signA = random.Sign();
    const unsigned signB = random.Sign();
    const int zerosA = random.Between(0, 63);
    const std::uint64_t bitsA = random.Next() | Top;
    const std::uint64_t bitsB = random.Next() | Top;
    std::uint64_t significandA = (bitsA & ~LowMask(zerosA)) | (std::uint64_t{1} << zerosA);
    const std::uint64_t significandB = (bitsB & ~LowMask(63 - zerosA)) | (std::uint64_t{1} << (63 - zerosA));
    if (random.OneIn(3))
        significandA ^= 1;
    const int target = ResultExponent(random);
    const auto [exponentA, exponentB] = ProductExponents(random, target);
    return {Make(signA, exponentA, significandA), Make(signB, exponentB, significandB)};
}

// b m + h in 128 bits, from 32-bit halves, so that the cases are the same
// where there is no 128-bit integer type.
std::pair<std::uint64_t, std::uint64_t> MultiplyAdd(std::uint64_t b, std::uint64_t m, std::uint64_t h)
{
    constexpr std::uint64_t Half = 0xFFFFFFFF;
    const std::uint64_t lowLow = (b & Half) * (m & Half);
    const std::uint64_t lowHigh = (b & Half) * (m >> 32);
    const std::uint64_t highLow = (b >> 32) * (m & Half);
    const std::uint64_t highHigh = (b >> 32) * (m >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & Half) + (highLow & Half);
    const std::uint64_t low = ((middle << 32) | (lowLow & Half)) + h;
    const std::uint64_t high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32) + (low < h);
    return {high, low};
}

// a = (b m + h) / 2^scale, scale 63 or 64, when that is exact and a
// normalised significand. Then a / b = (m + h / b) / 2^scale: the bits of
// m, then h / b of m's last place.
std::optional<std::uint64_t> Dividend(std::uint64_t divisor, std::uint64_t quotient, std::uint64_t remainder, int scale)
{
    const auto [high, low] = MultiplyAdd(divisor, quotient, remainder);
    const bool exact = (low & LowMask(scale)) == 0;
    const bool fits = scale == 64 || (high & Top) == 0;
    const std::uint64_t dividend = scale == 64 ? high : (high << 1) | (low >> 63);
    if (!exact || !fits || (dividend & Top) == 0)
        return std::nullopt;
    return dividend;
}

// Quotients cannot tie exactly, but they can miss a tie by 1/(2b) of a last
// place: with b odd, h = (b -+ 1) / 2 and m = -h / b modulo 2^scale, b m + h
// is a multiple of 2^scale. A scale of 64 makes quotients below 1, 63 from 1
// up. Also exact quotients of short significands, and the divisors the
// pictures use.
Pair Quotients(SplitMix64& random)
{
    const unsigned signA = random.Sign();
    const unsigned signB = random.Sign();
    const int target = ResultExponent(random);
    const auto [exponentA, exponentB] = QuotientExponents(random, target);
    const int shape = random.Between(0, 3);
    if (shape <= 1) {
        for (;;) {
            const std::uint64_t divisor = random.Next() | Top | 1;
            const bool above = random.OneIn(2);
            const int scale = random.OneIn(2) ? 64 : 63;
            const std::uint64_t half = divisor / 2 + (above ? 1 : 0);
            std::uint64_t quotient = (0 - half) * InverseModulo64(divisor);
            if (scale == 63)
                quotient = (quotient & LowMask(63)) | Top;
            if (const auto dividend = Dividend(divisor, quotient, half, scale); dividend && (quotient & Top) != 0)
                return {Make(signA, exponentA, *dividend), Make(signB, exponentB, divisor)};
        }
    }
    if (shape == 2) {
        const std::uint64_t quotientBits = random.Next() | Top;
        const int quotientZeros = random.Between(0, 63);
        const std::uint64_t divisorBits = random.Next() | Top;
        const int divisorZeros = random.Between(32, 63);
        const std::uint64_t quotient = (quotientBits & ~LowMask(quotientZeros)) >> 32;
        const std::uint64_t divisor = (divisorBits & ~LowMask(divisorZeros)) >> 32;
        std::uint64_t dividend = quotient * divisor;
        if ((dividend & Top) == 0)
            dividend <<= 1;
        return {Make(signA, exponentA, dividend), Make(signB, exponentB, divisor << 32)};
    }
    static constexpr std::array<int, 10> Divisors = {3, 5, 7, 10, 20, 100, 360, 480, 720, 960};
    const int which = random.Between(0, static_cast<int>(Divisors.size()) - 1);
    const std::uint64_t significandA = Significand(random);
    const SoftExtended divisor = SoftExtended(Divisors[static_cast<std::size_t>(which)]);
    return {Make(signA, exponentA, significandA), signB != 0 ? Bits(1, ExponentOf(divisor), divisor.Significand()) : divisor};
}

// Below the normal range a result is rounded k places higher up, after
// its lowest k bits have been shifted out of the working significand; they
// must still count. Products (2^63 + 2^(k-1) - 1)(2^63 + 1) and quotients
// built as above, with m ending in 1 and k - 1 zeros and h = 2^(k-1), land
// just above a tie on that coarser grid, with only those bits to tell.
Pair RoundedOnTheSubnormalGrid(SplitMix64& random)
{
    const unsigned signA = random.Sign();
    const unsigned signB = random.Sign();
    const int places = random.Between(2, 63);
    if (random.OneIn(2)) {
        const int nudge = random.Between(-1, 1);
        const std::uint64_t justBelowTie = Top + (std::uint64_t{1} << (places - 1)) - 1;
        const std::uint64_t first = justBelowTie + static_cast<std::uint64_t>(static_cast<std::int64_t>(nudge));
        const auto [exponentA, exponentB] = ProductExponents(random, 1 - places);
        const SoftExtended a = Make(signA, exponentA, first);
        const SoftExtended b = Make(signB, exponentB, Top | 1);
        return random.OneIn(2) ? Pair{a, b} : Pair{b, a};
    }
    for (;;) {
        const int scale = random.OneIn(2) ? 64 : 63;
        const std::uint64_t oddBits = random.Next();
        const std::uint64_t odd = ((oddBits | Top) >> (places - 1)) | 1;
        const std::uint64_t quotient = odd << (places - 1);
        const int freeBits = scale - places + 1;
        const std::uint64_t residue = (0 - InverseModulo64(odd)) & LowMask(freeBits);
        const std::uint64_t divisorBits = random.Next();
        const std::uint64_t divisor = ((divisorBits | Top) & ~LowMask(freeBits)) | residue;
        if (const auto dividend = Dividend(divisor, quotient, std::uint64_t{1} << (places - 1), scale)) {
            // The quotient's exponent field before rounding is 1 - places.
            const auto [exponentA, exponentB] = QuotientExponents(random, (scale == 64 ? 2 : 1) - places);
            return {Make(signA, exponentA, *dividend), Make(signB, exponentB, divisor)};
        }
    }
}

// Sums, products and quotients that land on either side of the smallest
// normal, and operands that are subnormal themselves.
Pair AroundSmallestNormal(SplitMix64& random)
{
    const unsigned signA = random.Sign();
    const unsigned signB = random.Sign();
    const std::uint64_t significandA = Significand(random);
    const std::uint64_t significandB = Significand(random);
    const int shape = random.Between(0, 3);
    const int target = random.Between(-66, 3);
    if (shape == 0) {
        const auto [exponentA, exponentB] = ProductExponents(random, target);
        return {Make(signA, exponentA, significandA), Make(signB, exponentB, significandB)};
    }
    if (shape == 1) {
        const auto [exponentA, exponentB] = QuotientExponents(random, target);
        return {Make(signA, exponentA, significandA), Make(signB, exponentB, significandB)};
    }
    if (shape == 2) {
        const int other = random.Between(-66, 3);
        return {Make(signA, target, significandA), Make(signB, other, significandB)};
    }
    const int nearOne = Bias + random.Between(-2, 2);
    return {Make(signA, target, significandA), Make(signB, nearOne, significandB)};
}

Pair AroundOverflow(SplitMix64& random)
{
    const unsigned signA = random.Sign();
    const unsigned signB = random.Sign();
    const std::uint64_t significandA = Significand(random);
    const std::uint64_t significandB = Significand(random);
    const int shape = random.Between(0, 3);
    const int target = MaxNormalExponent + random.Between(-3, 2);
    if (shape == 0) {
        const auto [exponentA, exponentB] = ProductExponents(random, target);
        return {Make(signA, exponentA, significandA), Make(signB, exponentB, significandB)};
    }
    if (shape == 1) {
        const auto [exponentA, exponentB] = QuotientExponents(random, target);
        return {Make(signA, exponentA, significandA), Make(signB, exponentB, significandB)};
    }
    const int exponentA = MaxNormalExponent - random.Between(0, 2);
    const int distance = random.Between(0, 70);
    return {Make(signA, exponentA, significandA), Make(shape == 2 ? signA : signB, exponentA - distance, significandB)};
}

// Zeros, infinities, NaNs and the extremes against each other and against
// anything, and x against x and -x.
Pair EdgeValues(SplitMix64& random)
{
    const int shape = random.Between(0, 4);
    if (shape == 0) {
        const SoftExtended a = AnyEncoding(random);
        const bool negate = random.OneIn(2);
        return {a, negate ? SoftExtended::FromBits(static_cast<std::uint16_t>(a.SignExponent() ^ 0x8000), a.Significand()) : a};
    }
    const SoftExtended a = EdgeValue(random);
    const SoftExtended b = shape == 1 ? AnyEncoding(random) : EdgeValue(random);
    return random.OneIn(2) ? Pair{a, b} : Pair{b, a};
}

// Encodings no operation produces but FromBits accepts: pseudo-denormals
// (exponent 0, integer bit set), unnormals (integer bit clear above
// exponent 0), pseudo-infinities and pseudo-NaNs.
SoftExtended NonCanonical(SplitMix64& random)
{
    const unsigned sign = random.Sign();
    const std::uint64_t bits = random.Next();
    const int kind = random.Between(0, 3);
    if (kind == 0)
        return Bits(sign, 0, bits | Top);
    if (kind == 1) {
        const int exponent = random.Between(1, MaxNormalExponent);
        return Bits(sign, exponent, bits & ~Top);
    }
    if (kind == 2)
        return Bits(sign, NonFiniteExponent, 0);
    return Bits(sign, NonFiniteExponent, (bits & ~Top) | 1);
}

Pair NonCanonicalPairs(SplitMix64& random)
{
    if (random.OneIn(8)) {
        // A pseudo-denormal is worth what the same significand is with
        // exponent 1: against that twin and its neighbours.
        const unsigned sign = random.Sign();
        const std::uint64_t significand = random.Next() | Top;
        const int offset = random.Between(-1, 1);
        const unsigned twinSign = random.OneIn(4) ? sign ^ 1U : sign;
        const std::uint64_t twin = significand + static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
        return {Bits(sign, 0, significand), Bits(twinSign, (twin & Top) != 0 ? 1 : 0, twin)};
    }
    const SoftExtended a = NonCanonical(random);
    const bool both = random.OneIn(4);
    const SoftExtended b = both ? NonCanonical(random) : AnyEncoding(random);
    return random.OneIn(2) ? Pair{a, b} : Pair{b, a};
}

// Compares SoftExtended with the FPU, counts disagreements and describes
// the first few.
class Differential
{
public:
    static constexpr int ReportedMismatches = 20;

    // The four operations, the six comparisons, and the conversions of both
    // operands and of every result.
    void CheckPair(SoftExtended a, SoftExtended b)
    {
        const long double x = ToLongDouble(a);
        const long double y = ToLongDouble(b);
        CheckConversions(Operation('+', a, b, a + b, X87Add(x, y)));
        CheckConversions(Operation('-', a, b, a - b, X87Subtract(x, y)));
        CheckConversions(Operation('*', a, b, a * b, X87Multiply(x, y)));
        CheckConversions(Operation('/', a, b, a / b, X87Divide(x, y)));
        CheckRoundedProduct(a, b);
        CheckOrdering(a, b);
        CheckConversions(a);
        CheckConversions(b);
    }

    // One step of a longer calculation; it goes on from the FPU's result.
    SoftExtended Step(char op, SoftExtended a, SoftExtended b)
    {
        const long double x = ToLongDouble(a);
        const long double y = ToLongDouble(b);
        switch (op) {
        case '+':
            return Operation(op, a, b, a + b, X87Add(x, y));
        case '-':
            return Operation(op, a, b, a - b, X87Subtract(x, y));
        case '*':
            return Operation(op, a, b, a * b, X87Multiply(x, y));
        default:
            return Operation(op, a, b, a / b, X87Divide(x, y));
        }
    }

    void CheckOrdering(SoftExtended a, SoftExtended b)
    {
        ++checks_;
        const long double x = ToLongDouble(a);
        const long double y = ToLongDouble(b);
        const bool less = x < y;
        const bool greater = x > y;
        const bool equal = x == y;
        const std::partial_ordering expected = less      ? std::partial_ordering::less
                                               : greater ? std::partial_ordering::greater
                                               : equal   ? std::partial_ordering::equivalent
                                                         : std::partial_ordering::unordered;
        const std::partial_ordering actual = a <=> b;
        const bool agree = actual == expected && (a == b) == equal && (a != b) == (x != y) && (a < b) == less &&
                           (a <= b) == (x <= y) && (a > b) == greater && (a >= b) == (x >= y);
        if (!agree)
            Mismatch("comparison of " + Hex(a) + " with " + Hex(b) + ": FPU says " + Name(expected) + ", SoftExtended " + Name(actual));
    }

    void CheckConversions(SoftExtended value)
    {
        checks_ += 2;
        const long double x = ToLongDouble(value);
        const auto fpuDouble = std::bit_cast<std::uint64_t>(static_cast<double>(x));
        const auto softDouble = std::bit_cast<std::uint64_t>(static_cast<double>(value));
        if (fpuDouble != softDouble) {
            char text[64];
            std::snprintf(text, sizeof text, ": FPU %016llX, SoftExtended %016llX", static_cast<unsigned long long>(fpuDouble),
                          static_cast<unsigned long long>(softDouble));
            Mismatch("double of " + Hex(value) + text);
        }
        const long long fpuInteger = std::llrint(x);
        const std::int64_t softInteger = RoundToInteger(value);
        if (fpuInteger != softInteger)
            Mismatch("RoundToInteger of " + Hex(value) + ": FPU " + std::to_string(fpuInteger) + ", SoftExtended " +
                     std::to_string(softInteger));
    }

    // RoundProductToInteger against the FPU's integer store of its product.
    void CheckRoundedProduct(SoftExtended a, SoftExtended b)
    {
        ++checks_;
        const long long fpuInteger = std::llrint(X87Multiply(ToLongDouble(a), ToLongDouble(b)));
        const std::int64_t softInteger = RoundProductToInteger(a, b);
        if (fpuInteger != softInteger)
            Mismatch("RoundProductToInteger of " + Hex(a) + " and " + Hex(b) + ": FPU " + std::to_string(fpuInteger) + ", SoftExtended " +
                     std::to_string(softInteger));
    }

    void Count() { ++checks_; }

    void Mismatch(const std::string& what)
    {
        if (++mismatches_ <= ReportedMismatches)
            ADD_FAILURE() << what;
    }

    std::uint64_t Mismatches() const { return mismatches_; }
    std::uint64_t Checks() const { return checks_; }

private:
    SoftExtended Operation(char op, SoftExtended a, SoftExtended b, SoftExtended soft, long double fpu)
    {
        ++checks_;
        const SoftExtended expected = ToSoftExtended(fpu);
        if (!SameBits(soft, expected))
            Mismatch(Hex(a) + " " + op + " " + Hex(b) + ": FPU " + Hex(expected) + ", SoftExtended " + Hex(soft));
        return expected;
    }

    static std::string Name(std::partial_ordering order)
    {
        if (order == std::partial_ordering::less)
            return "less";
        if (order == std::partial_ordering::greater)
            return "greater";
        if (order == std::partial_ordering::equivalent)
            return "equivalent";
        return "unordered";
    }

    std::uint64_t mismatches_ = 0;
    std::uint64_t checks_ = 0;
};

void ExpectNoMismatches(const Differential& check)
{
    EXPECT_EQ(check.Mismatches(), 0U) << "mismatches in " << check.Checks() << " checks";
    std::cout << "[  CHECKS  ] " << check.Checks() << " checks, " << check.Mismatches() << " mismatches" << std::endl;
}

// Every pair of the family, from each seed, through every operation.
template <typename Family>
void CheckFamily(std::uint64_t salt, Family family)
{
    const X87ControlScope fpu;
    Differential check;
    for (const std::uint64_t seed : Seeds()) {
        SCOPED_TRACE("seed " + HexSeed(seed));
        SplitMix64 random(seed ^ salt);
        for (int i = 0; i < PairsPerFamily; ++i) {
            const auto [a, b] = family(random);
            check.CheckPair(a, b);
        }
    }
    ExpectNoMismatches(check);
}

TEST(X87Harness, RunsAtFullPrecisionRoundingToNearestEven)
{
    const X87ControlScope fpu;
    EXPECT_EQ(X87ControlScope::Current(), X87ControlScope::Wanted);
    // 1 + 2^-63 needs all 64 bits; 1 + 2^-64 is a tie that goes to the even 1.
    const long double one = ToLongDouble(SoftExtended(1));
    const long double lastPlace = ToLongDouble(Bits(0, Bias - 63, Top));
    const long double halfPlace = ToLongDouble(Bits(0, Bias - 64, Top));
    EXPECT_TRUE(SameBits(ToSoftExtended(X87Add(one, lastPlace)), Bits(0, Bias, Top | 1)));
    EXPECT_TRUE(SameBits(ToSoftExtended(X87Add(one, halfPlace)), Bits(0, Bias, Top)));
    EXPECT_TRUE(SameBits(ToSoftExtended(X87Add(X87Add(one, lastPlace), halfPlace)), Bits(0, Bias, Top | 2)));
}

TEST(SoftExtendedArithmeticMatchesX87, RandomEncodingsOverTheWholeRange)
{
    CheckFamily(0x01, RandomEncodings);
}

TEST(SoftExtendedArithmeticMatchesX87, OperandsOfNearbyMagnitude)
{
    CheckFamily(0x02, NearbyExponents);
}

TEST(SoftExtendedArithmeticMatchesX87, OperandsWithFewSignificantBits)
{
    CheckFamily(0x03, FewSignificantBits);
}

TEST(SoftExtendedArithmeticMatchesX87, SumsAtAndBesideTies)
{
    CheckFamily(0x04, AdditionTies);
}

TEST(SoftExtendedArithmeticMatchesX87, NearlyEqualOperandsCancelling)
{
    CheckFamily(0x05, Cancellation);
}

TEST(SoftExtendedArithmeticMatchesX87, ProductsAtAndBesideTies)
{
    CheckFamily(0x06, ProductTies);
}

TEST(SoftExtendedArithmeticMatchesX87, QuotientsExactAndBesideTies)
{
    CheckFamily(0x07, Quotients);
}

TEST(SoftExtendedArithmeticMatchesX87, ResultsAndOperandsAroundTheSmallestNormal)
{
    CheckFamily(0x08, AroundSmallestNormal);
}

TEST(SoftExtendedArithmeticMatchesX87, ResultsRoundedOnTheSubnormalGrid)
{
    CheckFamily(0x11, RoundedOnTheSubnormalGrid);
}

TEST(SoftExtendedArithmeticMatchesX87, ResultsAroundOverflow)
{
    CheckFamily(0x09, AroundOverflow);
}

TEST(SoftExtendedArithmeticMatchesX87, ZerosInfinitiesNaNsAndSelfPairs)
{
    CheckFamily(0x0A, EdgeValues);
}

TEST(SoftExtendedArithmeticMatchesX87, EncodingsNoOperationProduces)
{
    CheckFamily(0x0B, NonCanonicalPairs);
}

// x*x + y*y against the escape bound 3, with the other terms of a step of
// the quadratic map, for points on and beside the circle of radius sqrt(3).
TEST(SoftExtendedArithmeticMatchesX87, SumsOfSquaresNearTheEscapeBound)
{
    const X87ControlScope fpu;
    Differential check;
    const SoftExtended three(3);
    for (const std::uint64_t seed : Seeds()) {
        SCOPED_TRACE("seed " + HexSeed(seed));
        SplitMix64 random(seed ^ 0x0C);
        for (int i = 0; i < PairsPerFamily; ++i) {
            const unsigned signX = random.Sign();
            const unsigned signY = random.Sign();
            const int exponentX = Bias + random.Between(-8, 0);
            const std::uint64_t significandX = Significand(random);
            const SoftExtended x = Bits(signX, exponentX, significandX);
            const long double fx = ToLongDouble(x);
            const long double onCircle = std::sqrt(std::fabs(X87Subtract(3.0L, X87Multiply(fx, fx))));
            const SoftExtended y0 = ToSoftExtended(onCircle);
            const int nudge = random.Between(-3, 3);
            const std::uint64_t nudged = y0.Significand() + static_cast<std::uint64_t>(static_cast<std::int64_t>(nudge));
            const SoftExtended y = (nudged & Top) != 0 && ExponentOf(y0) != 0 ? Bits(signY, ExponentOf(y0), nudged) : y0;

            const SoftExtended xx = check.Step('*', x, x);
            const SoftExtended yy = check.Step('*', y, y);
            const SoftExtended sum = check.Step('+', xx, yy);
            check.CheckOrdering(sum, three);
            check.CheckOrdering(three, sum);
            check.Step('-', sum, three);
            check.Step('-', xx, yy);
            const SoftExtended xy = check.Step('*', x, y);
            check.Step('+', xy, xy);
        }
    }
    ExpectNoMismatches(check);
}

// Pixel coordinates: v * 480 and v * 360 for v on and beside (m + 1/2) / scale,
// and k + 1/2 for integers of every size, rounded to integers.
TEST(SoftExtendedRoundToIntegerMatchesFistp, PixelCoordinatesOnAndBesideHalves)
{
    const X87ControlScope fpu;
    Differential check;
    const SoftExtended half = SoftExtended(1) / 2;
    for (const std::uint64_t seed : Seeds()) {
        SCOPED_TRACE("seed " + HexSeed(seed));
        SplitMix64 random(seed ^ 0x0D);
        for (int i = 0; i < PairsPerFamily; ++i) {
            const int scale = random.OneIn(2) ? 480 : 360;
            const int m = random.Between(-4 * scale, 4 * scale);
            const SoftExtended v0 = check.Step('/', SoftExtended(2 * m + 1), SoftExtended(2 * scale));
            const int nudge = random.Between(-2, 2);
            const std::uint64_t nudged = v0.Significand() + static_cast<std::uint64_t>(static_cast<std::int64_t>(nudge));
            const SoftExtended v = (nudged & Top) != 0 ? SoftExtended::FromBits(v0.SignExponent(), nudged) : v0;
            check.CheckConversions(check.Step('*', v, SoftExtended(scale)));
            check.CheckConversions(check.Step('*', SoftExtended(scale), v));
            check.CheckRoundedProduct(v, SoftExtended(scale));
            check.CheckRoundedProduct(SoftExtended(scale), v);

            const std::uint64_t bits = random.Next();
            const int width = random.Between(1, 31);
            const auto k = static_cast<int>(static_cast<std::int64_t>(bits) >> (63 - width));
            check.CheckConversions(check.Step('+', SoftExtended(k), half));
            check.CheckConversions(check.Step('-', SoftExtended(k), half));
        }
    }
    ExpectNoMismatches(check);
}

// Significands with the tie pattern 1000... exactly in the bits a rounding
// drops, and one off it, at the place given by dropped.
SoftExtended TieAt(SplitMix64& random, int exponent, int dropped)
{
    const unsigned sign = random.Sign();
    const std::uint64_t bits = random.Next() | Top;
    const int nudge = random.Between(-1, 1);
    std::uint64_t significand = bits;
    if (dropped >= 1 && dropped <= 64)
        significand = (bits & ~LowMask(dropped)) | (std::uint64_t{1} << (dropped - 1));
    if (nudge > 0 && significand != ~std::uint64_t{0})
        ++significand;
    if (nudge < 0 && significand != Top)
        --significand;
    return Make(sign, exponent, significand);
}

TEST(SoftExtendedRoundToIntegerMatchesFistp, TiesAtEveryMagnitudeAndTheEndsOfTheRange)
{
    const X87ControlScope fpu;
    Differential check;
    for (const std::uint64_t seed : Seeds()) {
        SCOPED_TRACE("seed " + HexSeed(seed));
        SplitMix64 random(seed ^ 0x0E);
        for (int i = 0; i < 4 * PairsPerFamily; ++i) {
            // From below 1/4 up to beyond 2^64; the integer place is 63 - (exponent - Bias) bits up.
            const int exponent = Bias + random.Between(-3, 65);
            const SoftExtended tie = TieAt(random, exponent, 63 - (exponent - Bias));
            check.CheckConversions(tie);
            check.CheckRoundedProduct(tie, SoftExtended(1));
        }
    }
    // Times 1 + 2^-63, all ones rounds up and carries out of the significand.
    const SoftExtended justAboveOne = Bits(0, Bias, Top | 1);
    for (const int power : {-2, -1, 0, 61, 62, 63, 64}) {
        for (const unsigned sign : {0U, 1U}) {
            for (const std::uint64_t significand : {Top, Top + 1, ~std::uint64_t{0}, Top | 1}) {
                check.CheckConversions(Bits(sign, Bias + power, significand));
                check.CheckRoundedProduct(Bits(sign, Bias + power, significand), justAboveOne);
                check.CheckRoundedProduct(Bits(sign, Bias + power, significand), SoftExtended(1));
            }
        }
    }
    ExpectNoMismatches(check);
}

TEST(SoftExtendedToDoubleMatchesFstp, TiesAcrossNormalSubnormalAndOverflowingDoubles)
{
    const X87ControlScope fpu;
    Differential check;
    // The double with exponent field E has the extended exponent E + DoubleOffset.
    constexpr int DoubleOffset = Bias - 1023;
    for (const std::uint64_t seed : Seeds()) {
        SCOPED_TRACE("seed " + HexSeed(seed));
        SplitMix64 random(seed ^ 0x0F);
        for (int i = 0; i < 4 * PairsPerFamily; ++i) {
            const int region = random.Between(0, 3);
            int exponent = 0;
            if (region == 0)
                exponent = Bias + random.Between(-100, 100);
            else if (region == 1)
                exponent = DoubleOffset + random.Between(-56, 2); // subnormal doubles, and below the smallest
            else if (region == 2)
                exponent = DoubleOffset + 2047 + random.Between(-3, 1); // the largest doubles and overflow
            else
                exponent = random.Between(-63, MaxNormalExponent);
            const int doubleExponent = exponent - DoubleOffset;
            // 11 bits go for a normal double, one more for each binade below.
            const int dropped = doubleExponent >= 1 ? 11 : 12 - doubleExponent;
            check.CheckConversions(TieAt(random, exponent, dropped));
        }
    }
    ExpectNoMismatches(check);
}

TEST(SoftExtendedFromIntMatchesFild, EveryMagnitudeAndTheExtremes)
{
    const X87ControlScope fpu;
    Differential check;
    const auto compare = [&check](int value) {
        const SoftExtended soft(value);
        const SoftExtended fpuValue = ToSoftExtended(static_cast<long double>(value));
        check.Count();
        if (!SameBits(soft, fpuValue))
            check.Mismatch("from int " + std::to_string(value) + ": FPU " + Hex(fpuValue) + ", SoftExtended " + Hex(soft));
    };
    for (const int value : {0, 1, -1, 2, -2, 3, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max() - 1})
        compare(value);
    for (int power = 0; power < 31; ++power) {
        const int twoToThe = 1 << power;
        for (const int value : {twoToThe, twoToThe - 1, twoToThe + 1, -twoToThe, -twoToThe - 1, 1 - twoToThe})
            compare(value);
    }
    for (const std::uint64_t seed : Seeds()) {
        SCOPED_TRACE("seed " + HexSeed(seed));
        SplitMix64 random(seed ^ 0x10);
        for (int i = 0; i < PairsPerFamily; ++i) {
            const std::uint64_t bits = random.Next();
            const int width = random.Between(0, 31);
            compare(static_cast<int>(static_cast<std::int64_t>(bits) >> (63 - width)));
        }
    }
    // The integer constructor is usable where constants are.
    static_assert(SoftExtended(-1).SignExponent() == 0xBFFF && SoftExtended(-1).Significand() == Top);
    static_assert(SoftExtended(std::numeric_limits<int>::min()).SignExponent() == 0xC01E &&
                  SoftExtended(std::numeric_limits<int>::min()).Significand() == Top);
    static_assert(SoftExtended(0).SignExponent() == 0 && SoftExtended(0).Significand() == 0);
    ExpectNoMismatches(check);
}

// The constants a drawing run derives from decimal fractions, worked out at
// compile time.
constexpr SoftExtended TwoFifths = SoftExtended(2) / 5;
constexpr SoftExtended ThirteenTenths = SoftExtended(13) / 10;
constexpr SoftExtended OneHalf = SoftExtended(1) / 2;
constexpr SoftExtended MinusThirteenTenths = SoftExtended(-13) / 10;

constexpr std::array<SoftExtended, 25> TwentiethsAboveTwoFifths = [] {
    std::array<SoftExtended, 25> values{};
    for (int k = 0; k < 25; ++k)
        values[static_cast<std::size_t>(k)] = SoftExtended(k) / 20 + SoftExtended(2) / 5;
    return values;
}();

constexpr std::array<SoftExtended, 200> HundredthsBelowOne = [] {
    std::array<SoftExtended, 200> values{};
    for (int k = 0; k < 200; ++k)
        values[static_cast<std::size_t>(k)] = 1 - SoftExtended(k) / 100;
    return values;
}();

constexpr std::array<SoftExtended, 200> HundredthsBelowOneHalf = [] {
    std::array<SoftExtended, 200> values{};
    for (int k = 0; k < 200; ++k)
        values[static_cast<std::size_t>(k)] = SoftExtended(1) / 2 - SoftExtended(k) / 100;
    return values;
}();

// 2/5 = 0x0.CCCC... * 2^-1: the bits after the 64 kept are 1100..., so the
// last place rounds up. 13/10 = 0x1.4CCC...: after the kept bits come
// 0110..., so it rounds down.
static_assert(TwoFifths.SignExponent() == 0x3FFD && TwoFifths.Significand() == 0xCCCCCCCCCCCCCCCD);
static_assert(ThirteenTenths.SignExponent() == 0x3FFF && ThirteenTenths.Significand() == 0xA666666666666666);
static_assert(OneHalf.SignExponent() == 0x3FFE && OneHalf.Significand() == Top);
static_assert(MinusThirteenTenths.SignExponent() == 0xBFFF && MinusThirteenTenths.Significand() == ThirteenTenths.Significand());
static_assert(HundredthsBelowOne[0] == 1 && HundredthsBelowOne[100] == 0 && HundredthsBelowOneHalf[50] == 0);
static_assert(TwentiethsAboveTwoFifths[0] == TwoFifths);

TEST(SoftExtendedDecimalConstantsMatchTheFpu, FractionsOfTheDrawingRun)
{
    const X87ControlScope fpu;
    Differential check;
    const auto expectSame = [&check](const std::string& what, SoftExtended soft, long double fpuValue) {
        const SoftExtended expected = ToSoftExtended(fpuValue);
        check.Count();
        if (!SameBits(soft, expected))
            check.Mismatch(what + ": FPU " + Hex(expected) + ", SoftExtended " + Hex(soft));
    };
    // Loaded through volatiles, so that the FPU and not the compiler works
    // out every quotient and sum.
    volatile long double five = 5;
    volatile long double ten = 10;
    volatile long double twenty = 20;
    volatile long double hundred = 100;
    volatile long double twoFifthsLiteral = 0.4L;
    volatile long double oneHalfLiteral = 0.5L;
    expectSame("2/5", TwoFifths, 0.4L);
    expectSame("2/5 by the FPU", TwoFifths, 2 / five);
    expectSame("13/10", ThirteenTenths, 1.3L);
    expectSame("13/10 by the FPU", ThirteenTenths, 13 / ten);
    expectSame("1/2", OneHalf, 0.5L);
    expectSame("-13/10", MinusThirteenTenths, -1.3L);
    expectSame("-13/10 by the FPU", MinusThirteenTenths, -13 / ten);
    for (int k = 0; k < 25; ++k) {
        const long double fpuValue = static_cast<long double>(k) / twenty + twoFifthsLiteral;
        const SoftExtended atRunTime = SoftExtended(k) / 20 + SoftExtended(2) / 5;
        expectSame("k/20 + 2/5, k = " + std::to_string(k), TwentiethsAboveTwoFifths[static_cast<std::size_t>(k)], fpuValue);
        expectSame("k/20 + 2/5 at run time, k = " + std::to_string(k), atRunTime, fpuValue);
    }
    for (int k = 0; k < 200; ++k) {
        const long double belowOne = 1 - static_cast<long double>(k) / hundred;
        const long double belowOneHalf = oneHalfLiteral - static_cast<long double>(k) / hundred;
        const SoftExtended belowOneAtRunTime = 1 - SoftExtended(k) / 100;
        const SoftExtended belowOneHalfAtRunTime = SoftExtended(1) / 2 - SoftExtended(k) / 100;
        expectSame("1 - k/100, k = " + std::to_string(k), HundredthsBelowOne[static_cast<std::size_t>(k)], belowOne);
        expectSame("1 - k/100 at run time, k = " + std::to_string(k), belowOneAtRunTime, belowOne);
        expectSame("1/2 - k/100, k = " + std::to_string(k), HundredthsBelowOneHalf[static_cast<std::size_t>(k)], belowOneHalf);
        expectSame("1/2 - k/100 at run time, k = " + std::to_string(k), belowOneHalfAtRunTime, belowOneHalf);
    }
    ExpectNoMismatches(check);
}

} // namespace
