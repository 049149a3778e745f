#pragma once

#include "generator/random_source.h"
#include "generator/scripted_random.h"
#include "generator/seeded_random.h"

#include <cstdint>

#include <optional>
#include <vector>

namespace controller {

// The window's random source: new pictures come from the program's own
// source, but a picture opened from a file is drawn again from its draws,
// and a new picture chosen ahead, such as a fine one for the slideshow,
// from its seed.
class ReplayableRandom final : public generator::RandomSource
{
public:
    explicit ReplayableRandom(generator::RandomSource& fresh) : fresh_(fresh) {}

    // The next run makes these draws; the runs after it new ones again.
    void ReplayNext(std::vector<int> draws) { next_.emplace(std::move(draws)); }
    // The next run draws a new picture from this seed, unless it replays
    // draws.
    void SeedNext(std::uint32_t seed) { nextSeeded_.emplace(seed); }

    void Reseed() override;
    int Random(int n) override;

    // Whether the latest run replayed draws rather than making new ones.
    bool Replaying() const { return current_.has_value(); }
    // The seed the latest run drew from, when SeedNext chose it.
    std::optional<std::uint32_t> ChosenSeed() const;

private:
    generator::RandomSource& Source();

    generator::RandomSource& fresh_;
    std::optional<generator::ScriptedRandom> next_;
    std::optional<generator::ScriptedRandom> current_;
    std::optional<generator::SeededRandom> nextSeeded_;
    std::optional<generator::SeededRandom> currentSeeded_;
};

} // namespace controller
