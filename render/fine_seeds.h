#pragma once

#include "generator/drawing_run.h"

#include <cstdint>
#include <vector>

namespace render {

struct FineSeeds
{
    // In the order they come from the first seed on.
    std::vector<std::uint32_t> seeds;
    // The dull pictures passed over before the last of them.
    std::uint32_t skipped = 0;
};

// The first count seeds from first on, wrapping after the day's last
// millisecond, whose pictures with these options are fine, each measured on
// its drawing at scale 1 on one of threads threads. Throws
// std::runtime_error when the whole day has fewer.
FineSeeds FindFineSeeds(std::uint32_t first, std::uint32_t count, generator::RunOptions options, unsigned threads);

} // namespace render
