/*
 * Draws one seed's picture under different x87 control words and checks that neither the picture
 * nor the word left behind depends on what the caller had set. DrawSeed loads a word, draws and
 * reads the word back; the test compares each result with the one drawn under Default. It is built
 * for x86 targets only, as it uses their instructions.
 */
#include "generator/drawing_run.h"
#include "generator/offscreen_host.h"
#include "generator/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using generator::DrawPicture;
using generator::OffscreenHost;
using generator::RunOptions;
using generator::SeededRandom;
using generator::Surface;

#if defined(__i386__) || defined(__x86_64__)

namespace {

std::uint16_t ControlWord()
{
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetControlWord(std::uint16_t word)
{
    __asm__ volatile("fldcw %0" : : "m"(word));
}

struct Drawn
{
    Surface picture;
    std::uint16_t controlWordAfter;
};

Drawn DrawSeed(std::uint32_t seed, RunOptions options, std::uint16_t controlWord)
{
    // The word belongs to the thread, so it is put back below; otherwise the tests that follow
    // would compute under the trial one.
    const std::uint16_t callers = ControlWord();
    SeededRandom random(seed);
    OffscreenHost host(random, options);
    SetControlWord(controlWord);
    DrawPicture(host);
    // Read before the next line resets the word, so it shows what DrawPicture left.
    Drawn drawn{host.Picture(), ControlWord()};
    SetControlWord(callers);
    return drawn;
}

// Precision control 53 bits (as some libraries and runtimes leave it),
// rounding upward, with the precision exception unmasked: each of them alone
// would change pictures or stop the run if it reached the orbit arithmetic.
constexpr std::uint16_t Default = 0x037F;
// Bits 8 and 9 hold the precision, 10 and 11 the rounding: 0xA is binary 1010, so both fields are
// 10, for 53 bits and upward.
constexpr std::uint16_t DoublePrecisionRoundingUp = 0x0A7F;
// 0x5F is 0x7F without bit 5, the mask of the precision exception, so an inexact result traps.
constexpr std::uint16_t PrecisionExceptionUnmasked = 0x035F;

TEST(DrawPictureUnderAnyFpuControlWord, DrawsTheSamePictureAndRestoresTheCallersWord)
{
    const RunOptions options{true, true};
    const Drawn expected = DrawSeed(1000, options, Default);
    ASSERT_EQ(expected.picture.SetPixelCalls(), 726192);
    for (const std::uint16_t controlWord : {DoublePrecisionRoundingUp, PrecisionExceptionUnmasked}) {
        const Drawn drawn = DrawSeed(1000, options, controlWord);
        EXPECT_EQ(drawn.picture.SetPixelCalls(), expected.picture.SetPixelCalls()) << std::hex << controlWord;
        EXPECT_EQ(drawn.picture.PixelsInside(), expected.picture.PixelsInside()) << std::hex << controlWord;
        const auto pixels = std::size_t{Surface::BaseWidth} * Surface::BaseHeight;
        EXPECT_TRUE(std::equal(drawn.picture.Bits(), drawn.picture.Bits() + pixels, expected.picture.Bits())) << std::hex << controlWord;
        EXPECT_EQ(drawn.controlWordAfter, controlWord);
    }
}

} // namespace

#endif
