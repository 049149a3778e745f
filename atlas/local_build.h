#pragma once

#include "atlas/atlas_folder.h"
#include "atlas/shard_check.h"

#include <cstdint>
#include <functional>
#include <string>

namespace atlas {

// How one run of a shard ended.
struct ShardRun
{
    bool complete = false;
    // Why it is not, in one line.
    std::string failure;
};

// Runs the renderer for one shard on this machine: its lines go to a
// partial file that becomes the shard's file only once the renderer has
// ended well and every line is there. A failure is written beside it for
// status to show. picturesDone hears how many lines are written so far.
// Throws std::runtime_error when the renderer cannot be started.
ShardRun RunShardHere(const AtlasFolder& folder, const Shard& shard, const std::string& renderer,
                      const std::function<void(std::uint32_t)>& picturesDone);

// Runs every shard of the plan that is not complete, one after another,
// each on all of this machine's cores. Prints what it did; returns the exit
// status: 0 when all are complete, 1 when some failed, 128 + the signal
// when stopped.
int BuildHere(const AtlasFolder& folder, const AtlasPlan& plan, const std::string& renderer);

// The renderer installed beside this program, or else the one on PATH.
std::string DefaultRenderer();

} // namespace atlas
