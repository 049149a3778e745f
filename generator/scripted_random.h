#pragma once

#include "generator/random_source.h"

#include <cstddef>
#include <vector>

namespace generator {

// Hands out a fixed list of draws in order: a picture given by its draws
// rather than by a seed, and the random source of the tests. Reseeding starts
// the list again, so every run draws the same picture.
class ScriptedRandom final : public RandomSource
{
public:
    explicit ScriptedRandom(std::vector<int> draws);

    void Reseed() override;

    // Throws std::out_of_range when the list is used up or its next draw is
    // not below n.
    int Random(int n) override;

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

} // namespace generator
