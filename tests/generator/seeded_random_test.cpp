/*
 * Pins down the seeded generator from outside: exact draws for fixed seeds, replay after
 * reseeding, an even spread, the fallback to the clock and the smallest bounds. Each generator is
 * built with a seed and reseeded before its first draw, because that first Reseed is what takes up
 * the constructor's seed. No generator is shared between tests.
 */
#include "generator/seeded_random.h"
#include "generator/utc_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

using generator::MillisecondsPerDay;
using generator::SeededRandom;
using generator::UtcMillisecondOfDay;

namespace {

std::vector<int> FirstDraws(std::uint32_t seed, int bound, int count)
{
    SeededRandom random(seed);
    random.Reseed();
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.Random(bound));
    return draws;
}

// Saved pictures are reopened by their seed, so these must never change.
TEST(SeededRandom, DrawsArePinnedForEverySeed)
{
    EXPECT_EQ(FirstDraws(0, 10000, 5), (std::vector<int>{8833, 4315, 264, 9708, 1063}));
    // 86,399,999 is the last millisecond of a day, so with 0 above both ends of the clock's seed
    // range are pinned.
    EXPECT_EQ(FirstDraws(86'399'999, 200, 5), (std::vector<int>{77, 155, 144, 194, 89}));
}

TEST(SeededRandom, SameSeedSameDrawsAndNeighbouringSeedsDiffer)
{
    EXPECT_EQ(FirstDraws(12345, 10000, 20), FirstDraws(12345, 10000, 20));
    EXPECT_NE(FirstDraws(12345, 10000, 20), FirstDraws(12346, 10000, 20));
}

TEST(SeededRandom, ReseedStartsTheSequenceAgain)
{
    SeededRandom random(777);
    random.Reseed();
    const int first = random.Random(1'000'000);
    // The first Reseed used up the constructor's seed; without a new pin the next would read the
    // clock.
    random.PinNextSeed(777);
    random.Reseed();
    EXPECT_EQ(random.Random(1'000'000), first);
}

TEST(SeededRandom, EveryValueIsEquallyLikely)
{
    SeededRandom random(2024);
    random.Reseed();
    for (int bound : {2, 3, 25, 200}) {
        std::vector<int> counts(static_cast<std::size_t>(bound));
        const int perValue = 2000;
        for (int i = 0; i < bound * perValue; ++i) {
            const int draw = random.Random(bound);
            // ASSERT, not EXPECT: a draw out of range must stop the test before it indexes counts.
            ASSERT_GE(draw, 0);
            ASSERT_LT(draw, bound);
            ++counts[static_cast<std::size_t>(draw)];
        }
        // For bound 2 the limit is 36: counts of 2100 and 1900 give 5 + 5 = 10 and pass, 2200 and
        // 1800 give 40 and fail.
        double chiSquare = 0;
        for (int count : counts)
            chiSquare += double(count - perValue) * (count - perValue) / perValue;
        // Far beyond the 99.9th percentile for bound - 1 degrees of freedom.
        EXPECT_LT(chiSquare, 3.0 * bound + 30) << "bound " << bound;
    }
}

TEST(SeededRandom, PinnedSeedServesOneReseedThenTheClock)
{
    SeededRandom random(4242);
    random.Reseed();
    EXPECT_EQ(random.Seed(), 4242u);

    const std::uint32_t before = UtcMillisecondOfDay();
    random.Reseed();
    const std::uint32_t after = UtcMillisecondOfDay();
    EXPECT_LT(random.Seed(), MillisecondsPerDay);
    // If midnight falls between the two readings, before exceeds after and the seed has no simple
    // range to check.
    if (before <= after) {
        EXPECT_GE(random.Seed(), before);
        EXPECT_LE(random.Seed(), after);
    }
}

TEST(SeededRandom, BoundOfOneAlwaysGivesZeroAndBelowOneIsRefused)
{
    SeededRandom random(5);
    random.Reseed();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(random.Random(1), 0);
    EXPECT_THROW(random.Random(0), std::invalid_argument);
}

} // namespace
