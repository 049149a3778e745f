#include "controller/replayable_random.h"

#include <utility>

using generator::RandomSource;

namespace controller {

void ReplayableRandom::Reseed()
{
    current_ = std::exchange(next_, std::nullopt);
    Source().Reseed();
}

int ReplayableRandom::Random(int n)
{
    return Source().Random(n);
}

RandomSource& ReplayableRandom::Source()
{
    return current_ ? static_cast<RandomSource&>(*current_) : fresh_;
}

} // namespace controller
