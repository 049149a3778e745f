#include "generator/seeded_random.h"

#include "generator/utc_clock.h"

#include <stdexcept>

namespace generator {

SeededRandom::SeededRandom(std::optional<std::uint32_t> pinnedSeed)
    : pinnedSeed_(pinnedSeed)
{
}

void SeededRandom::PinNextSeed(std::uint32_t seed)
{
    pinnedSeed_ = seed;
}

void SeededRandom::Reseed()
{
    seed_ = pinnedSeed_.value_or(UtcMillisecondOfDay());
    pinnedSeed_.reset();
    state_ = seed_;
}

std::uint64_t SeededRandom::Next()
{
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Lemire's multiply-and-reject: the high word of a 32 x 32 bit product, with
// the few low words that would favour some values thrown back, gives every
// value in 0 ... n - 1 exactly the same chance.
int SeededRandom::Random(int n)
{
    if (n < 1)
        throw std::invalid_argument("Random needs a bound of at least 1");
    const auto bound = static_cast<std::uint32_t>(n);
    const std::uint32_t rejectBelow = (0u - bound) % bound;
    for (;;) {
        const auto word = static_cast<std::uint32_t>(Next() >> 32);
        const std::uint64_t product = std::uint64_t{word} * bound;
        if (static_cast<std::uint32_t>(product) >= rejectBelow)
            return static_cast<int>(product >> 32);
    }
}

} // namespace generator
