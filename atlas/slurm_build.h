#pragma once

#include "atlas/atlas_folder.h"

#include <optional>
#include <string>
#include <vector>

namespace atlas {

struct SlurmRequest
{
    // Given to sbatch after the atlas's own, so that they can override them.
    std::vector<std::string> sbatchOptions;
    // At most this many shards run at once (the array's %N).
    std::optional<unsigned> throttle;
    bool wait = true;
    // As the nodes find it.
    std::string renderer = "selvanto-render";
};

// Submits every shard of the plan that is not complete as a Slurm job array
// (several when there are more than the cluster's MaxArraySize) and, unless
// told not to, waits for them. Each task runs the renderer through a shell
// script that writes the shard whole or not at all, as a run here does.
// Returns the exit status.
int BuildOnSlurm(const AtlasFolder& folder, const AtlasPlan& plan, const SlurmRequest& request);

// The Slurm jobs of this atlas that are still queued or running.
std::vector<std::string> ActiveSlurmJobs(const AtlasFolder& folder);

// Shard indices as a job array's list: "0-3,7,9-12".
std::string ArrayIndexList(const std::vector<std::size_t>& indices);

} // namespace atlas
