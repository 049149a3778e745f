#pragma once

#include "generator/utc_clock.h"

#include <cstdint>

namespace render {

// The seed of picture number index in a run starting at first: seeds are
// times of day, so the run wraps from the last millisecond to midnight.
inline std::uint32_t NthSeed(std::uint32_t first, std::uint32_t index)
{
    return static_cast<std::uint32_t>((std::uint64_t{first} + index) % generator::MillisecondsPerDay);
}

} // namespace render
