#pragma once

#include "generator/utc_clock.h"

#include <cstdint>

namespace render {

// The seed of picture number index in a run starting at first, step seeds
// apart: seeds are times of day, so the run wraps from the last millisecond
// to midnight.
inline std::uint32_t NthSeed(std::uint32_t first, std::uint32_t index, std::uint32_t step = 1)
{
    return static_cast<std::uint32_t>((std::uint64_t{first} + std::uint64_t{index} * step) % generator::MillisecondsPerDay);
}

} // namespace render
