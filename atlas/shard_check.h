#pragma once

#include "atlas/atlas_folder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atlas {

// What is wrong with a shard's lines, or nothing when there is one line for
// each of its seeds, in order, with its options. Reads the seed and options
// of each line without parsing it whole, so that a day of shards is checked
// at the speed of the disk.
std::optional<std::string> ShardLinesProblem(std::string_view lines, const Shard& shard);

enum class ShardState { Complete, Failed, Missing };

struct ShardStatus
{
    Shard shard;
    ShardState state = ShardState::Missing;
    // Why a failed shard failed.
    std::string reason;
};

// The state of every shard of the plan. A shard file is read through once;
// its size and time are then kept in the folder, and read again only when
// they change.
std::vector<ShardStatus> CheckShards(const AtlasFolder& folder, const AtlasPlan& plan);

} // namespace atlas
