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

// One run of the renderer: count seeds from firstSeed, step apart, drawn
// with options.
struct Shard
{
    OptionSet options;
    std::uint32_t firstSeed = 0;
    std::uint32_t count = 0;
    std::uint32_t step = 1;

    std::uint32_t Seed(std::uint32_t index) const { return firstSeed + index * step; }
    // The renderer's arguments that draw it, after the program.
    std::vector<std::string> RendererArguments() const;

    // The file name without its extension, such as "00000000-00399999.xi":
    // the seeds first, so that a listing sorts by seed.
    std::string Name() const;
};

// Every step-th seed of a range in some option sets, cut into shards of at
// most shardSize seeds.
struct AtlasPlan
{
    SeedRange seeds;
    std::vector<OptionSet> optionSets;
    std::uint32_t shardSize = 0;
    std::uint32_t step = 1;

    // The shards by option set, in the order given, then by seed.
    std::vector<Shard> Shards() const;
    friend bool operator==(const AtlasPlan&, const AtlasPlan&) = default;
};

// 400,000 seeds: minutes of one core for the fastest option set, and the
// whole day in the four option sets is 864 shards, within the job array
// size that Slurm allows by default (MaxArraySize 1001).
constexpr std::uint32_t DefaultShardSize = 400'000;

} // namespace atlas
