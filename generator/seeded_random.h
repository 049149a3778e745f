#pragma once

#include "generator/random_source.h"

#include <cstdint>
#include <optional>

namespace generator {

// The program's random source: SplitMix64 seeded with a time of day in
// milliseconds. Its output and the mapping to 0 ... n - 1 are defined here bit
// for bit, so one seed draws the same picture with every compiler, standard
// library and CPU.
class SeededRandom final : public RandomSource
{
public:
    // With a pinned seed, the next reseed takes it; every other reseed reads
    // the UTC clock.
    explicit SeededRandom(std::optional<std::uint32_t> pinnedSeed = std::nullopt);

    void PinNextSeed(std::uint32_t seed);
    void Reseed() override;
    int Random(int n) override;

    // The seed of the latest reseed.
    std::uint32_t Seed() const { return seed_; }

private:
    std::uint64_t Next();

    std::optional<std::uint32_t> pinnedSeed_;
    std::uint32_t seed_ = 0;
    std::uint64_t state_ = 0;
};

} // namespace generator
