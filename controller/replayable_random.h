#pragma once

#include "generator/random_source.h"
#include "generator/scripted_random.h"

#include <optional>
#include <vector>

namespace controller {

// The window's random source: new pictures come from the program's own
// source, but a picture opened from a file is drawn again from its draws.
class ReplayableRandom final : public generator::RandomSource
{
public:
    explicit ReplayableRandom(generator::RandomSource& fresh) : fresh_(fresh) {}

    // The next run makes these draws; the runs after it new ones again.
    void ReplayNext(std::vector<int> draws) { next_.emplace(std::move(draws)); }

    void Reseed() override;
    int Random(int n) override;

    // Whether the latest run replayed draws rather than making new ones.
    bool Replaying() const { return current_.has_value(); }

private:
    generator::RandomSource& Source();

    generator::RandomSource& fresh_;
    std::optional<generator::ScriptedRandom> next_;
    std::optional<generator::ScriptedRandom> current_;
};

} // namespace controller
