#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace atlas {

// The two options that, with the seed, name a picture. Written as the
// history writes them: "-", "x", "i" or "xi".
struct OptionSet
{
    bool extra = false;
    bool intensify = false;

    friend bool operator==(const OptionSet&, const OptionSet&) = default;
};

std::string OptionSetName(OptionSet options);

// The renderer's arguments that draw with these options.
std::vector<std::string> RendererFlags(OptionSet options);

// A comma-separated list such as "-,x,i,xi", each set once. Throws
// UsageError naming what is accepted.
std::vector<OptionSet> ParseOptionSetList(std::string_view text);

// The four option sets in the order the history lists them.
std::vector<OptionSet> AllOptionSets();

} // namespace atlas
