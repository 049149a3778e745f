#pragma once

namespace generator {

// Where a drawing run gets its random choices from.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // Called once at the start of every run, before the first draw.
    virtual void Reseed() = 0;

    // An integer in 0 ... n - 1; n is at least 1.
    virtual int Random(int n) = 0;
};

} // namespace generator
