#pragma once

#include "generator/random_source.h"

#include <vector>

namespace generator {

// Passes draws through from another source and keeps those of the latest
// run, so a picture can be described by the integers that made it.
class RecordingRandom final : public RandomSource
{
public:
    explicit RecordingRandom(RandomSource& source) : source_(source) {}

    void Reseed() override
    {
        draws_.clear();
        source_.Reseed();
    }

    int Random(int n) override
    {
        draws_.push_back(source_.Random(n));
        return draws_.back();
    }

    const std::vector<int>& Draws() const { return draws_; }

private:
    RandomSource& source_;
    std::vector<int> draws_;
};

} // namespace generator
