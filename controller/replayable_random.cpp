#include "controller/replayable_random.h"

#include <utility>

using generator::RandomSource;

namespace controller {

void ReplayableRandom::Reseed()
{
    // A replay goes first; a seed chosen meanwhile waits for the run after it.
    current_ = std::exchange(next_, std::nullopt);
    if (current_)
        currentSeeded_.reset();
    else
        currentSeeded_ = std::exchange(nextSeeded_, std::nullopt);
    Source().Reseed();
}

int ReplayableRandom::Random(int n)
{
    return Source().Random(n);
}

std::optional<std::uint32_t> ReplayableRandom::ChosenSeed() const
{
    if (!currentSeeded_)
        return std::nullopt;
    return currentSeeded_->Seed();
}

RandomSource& ReplayableRandom::Source()
{
    if (current_)
        return *current_;
    if (currentSeeded_)
        return *currentSeeded_;
    return fresh_;
}

} // namespace controller
