#include "atlas/atlas_plan.h"

#include "atlas/usage_error.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace atlas {

namespace {

constexpr std::uint32_t LastSeed = 86'399'999;

bool ParseSeed(std::string_view text, std::uint32_t& seed)
{
    if (text.empty() || text.size() > 8 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    std::from_chars(text.data(), text.data() + text.size(), seed);
    return seed <= LastSeed;
}

std::string Padded(std::uint32_t seed)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08u", seed);
    return text;
}

} // namespace

SeedRange ParseSeedRange(std::string_view text)
{
    const std::size_t dash = text.find('-');
    SeedRange range;
    if (dash == std::string_view::npos || !ParseSeed(text.substr(0, dash), range.first)
        || !ParseSeed(text.substr(dash + 1), range.last) || range.first > range.last)
        throw UsageError("--seeds takes a range of seeds A-B, 0 <= A <= B <= 86399999, not '" + std::string(text) + "'");
    return range;
}

std::string SeedRangeText(SeedRange range)
{
    return std::to_string(range.first) + "-" + std::to_string(range.last);
}

std::string Shard::Name() const
{
    return Padded(firstSeed) + "-" + Padded(firstSeed + count - 1) + "." + OptionSetName(options);
}

std::vector<Shard> AtlasPlan::Shards() const
{
    std::vector<Shard> shards;
    for (const OptionSet options : optionSets) {
        for (std::uint64_t first = seeds.first; first <= seeds.last; first += shardSize) {
            const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(shardSize, seeds.last - first + 1));
            shards.push_back({options, static_cast<std::uint32_t>(first), count});
        }
    }
    return shards;
}

} // namespace atlas
