/*
 * Cuts a range of seeds and a list of option sets into shards, and turns each shard into a file
 * name and the arguments that draw it. Text such as "0-999" is checked and becomes a range, the
 * plan splits that range once for each option set, and every shard then describes itself. Nothing
 * here keeps state, so equal plans give equal shards and names.
 */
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
    // With at most 8 digits the value cannot pass 99999999, which fits 32 bits, so the result of
    // from_chars needs no check. A sign or a space fails here too.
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
    // The split is at the first dash; in "1-2-3" the right part is "2-3", which fails the digit
    // test.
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
    // Ends with the last seed drawn: firstSeed 0, count 3 and step 10 give "00000000-00000020".
    return Padded(firstSeed) + "-" + Padded(Seed(count - 1)) + "." + OptionSetName(options);
}

std::vector<std::string> Shard::RendererArguments() const
{
    std::vector<std::string> arguments{"--seed", std::to_string(firstSeed), "--count", std::to_string(count)};
    if (step > 1)
        arguments.insert(arguments.end(), {"--step", std::to_string(step)});
    arguments.emplace_back("--params");
    for (const std::string& flag : RendererFlags(options))
        arguments.push_back(flag);
    return arguments;
}

std::vector<Shard> AtlasPlan::Shards() const
{
    std::vector<Shard> shards;
    for (const OptionSet options : optionSets) {
        // Seeds 0 to 10 with step 3 make 4 seeds (0, 3, 6, 9); a shardSize of 3 cuts them into 3
        // from seed 0 and 1 from seed 9. Both step and shardSize must be at least 1.
        const std::uint64_t seedCount = (seeds.last - seeds.first) / step + 1;
        for (std::uint64_t index = 0; index < seedCount; index += shardSize) {
            const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(shardSize, seedCount - index));
            shards.push_back({options, static_cast<std::uint32_t>(seeds.first + index * step), count, step});
        }
    }
    return shards;
}

} // namespace atlas
