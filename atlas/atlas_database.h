#pragma once

#include "atlas/atlas_folder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace atlas {

struct MergeSummary
{
    std::uint64_t pictures = 0;
    std::size_t shardsMerged = 0;
    std::size_t shards = 0;
    // The measure columns, by name.
    std::vector<std::string> measures;
};

// Writes DIR/atlas.sqlite afresh from the complete shards: a table pictures
// keyed by (options, seed), options written "-", "x", "i" or "xi", and a
// column for every number or true/false of a shard's lines besides the
// recipe's own (seed, extra, intensify, scale), under the name the line
// gives it. Rows go in in key order whatever order the shards were made in,
// so that merging again gives the same database; the file is replaced whole
// or not at all. Throws std::runtime_error.
MergeSummary MergeShards(const AtlasFolder& folder, const AtlasPlan& plan);

} // namespace atlas
