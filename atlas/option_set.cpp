/*
 * Converts option sets between the three forms the program uses: the short name, the renderer's
 * flags and the list given by the user. Parsing compares against the names that OptionSetName
 * makes, so what is printed can also be read back.
 */
#include "atlas/option_set.h"

#include "atlas/usage_error.h"

#include <algorithm>

namespace atlas {

std::string OptionSetName(OptionSet options)
{
    if (!options.extra && !options.intensify)
        return "-";
    return std::string(options.extra ? "x" : "") + (options.intensify ? "i" : "");
}

std::vector<std::string> RendererFlags(OptionSet options)
{
    std::vector<std::string> flags;
    if (options.extra)
        flags.emplace_back("--extra");
    if (options.intensify)
        flags.emplace_back("--intensify");
    return flags;
}

std::vector<OptionSet> AllOptionSets()
{
    // In order "-", "x", "i", "xi"; the first value of each pair is extra.
    return {{false, false}, {true, false}, {false, true}, {true, true}};
}

std::vector<OptionSet> ParseOptionSetList(std::string_view text)
{
    const std::string takes = "--options takes option sets separated by commas, each of -, x, i, xi once";
    const std::vector<OptionSet> all = AllOptionSets();
    std::vector<OptionSet> sets;
    std::size_t start = 0;
    // The <= lets an empty name at the end through to the check: in "x," start reaches 2, the
    // size, and the empty name is refused. Without a trailing comma start ends at size + 1.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = text.substr(start, comma - start);
        const auto known = std::ranges::find_if(all, [name](OptionSet set) { return OptionSetName(set) == name; });
        if (known == all.end())
            throw UsageError(takes + ", not '" + std::string(text) + "'");
        if (std::ranges::find(sets, *known) != sets.end())
            throw UsageError(takes + "; '" + std::string(name) + "' is given twice in '" + std::string(text) + "'");
        sets.push_back(*known);
        start = comma + 1;
    }
    return sets;
}

} // namespace atlas
