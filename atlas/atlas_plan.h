#pragma once

#include "atlas/option_set.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace atlas {

// Seeds first to last, both included.
struct SeedRange
{
    std::uint32_t first = 0;
    std::uint32_t last = 0;

    std::uint64_t Count() const { return std::uint64_t{last} - first + 1; }
    friend bool operator==(const SeedRange&, const SeedRange&) = default;
};

// "A-B" with 0 <= A <= B <= 86399999. Throws UsageError.
SeedRange ParseSeedRange(std::string_view text);
std::string SeedRangeText(SeedRange range);

// One run of the renderer: count seeds from firstSeed, drawn with options.
struct Shard
{
    OptionSet options;
    std::uint32_t firstSeed = 0;
    std::uint32_t count = 0;

    // The file name without its extension, such as "00000000-00399999.xi":
    // the seeds first, so that a listing sorts by seed.
    std::string Name() const;
};

// A range of seeds in some option sets, cut into shards of at most
// shardSize seeds.
struct AtlasPlan
{
    SeedRange seeds;
    std::vector<OptionSet> optionSets;
    std::uint32_t shardSize = 0;

    // The shards by option set, in the order given, then by seed.
    std::vector<Shard> Shards() const;
    friend bool operator==(const AtlasPlan&, const AtlasPlan&) = default;
};

// 400,000 seeds: minutes of one core for the fastest option set, and the
// whole day in the four option sets is 864 shards, within the job array
// size that Slurm allows by default (MaxArraySize 1001).
constexpr std::uint32_t DefaultShardSize = 400'000;

} // namespace atlas
