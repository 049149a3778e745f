#pragma once

#include "atlas/option_set.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace atlas {

struct RankedPicture
{
    OptionSet options;
    std::uint32_t seed = 0;
    double score = 0;
};

// The measures the ranking reads.
inline constexpr const char* RankingMeasures[] = {"dimension", "hue_entropy", "tiles", "dull"};

// The finest count pictures of an atlas's database in these option sets:
// the pictures that are not dull, by score = dimension x hue_entropy, the
// highest first, ties going to the picture with more occupied tiles, then
// by options and seed. Throws UsageError when the folder has no database,
// std::runtime_error when its pictures lack a measure the ranking reads.
std::vector<RankedPicture> FinestPictures(const std::filesystem::path& atlasFolder, std::size_t count,
                                          const std::vector<OptionSet>& optionSets);

} // namespace atlas
