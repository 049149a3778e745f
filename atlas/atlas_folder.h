#pragma once

#include "atlas/atlas_plan.h"

#include <filesystem>
#include <string>

namespace atlas {

// Where an atlas keeps its plan, its shards and its database:
//   DIR/atlas.json          the plan: seeds, option sets, shard size
//   DIR/shards/NAME.jsonl   a complete shard, one --params line a picture
//   DIR/shards/NAME.failed  why the last run of a shard failed
//   DIR/shards/checked.tsv  the complete shards already read through
//   DIR/slurm/              job scripts, Slurm's logs and job ids
//   DIR/atlas.sqlite        the merged database
class AtlasFolder
{
public:
    explicit AtlasFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path PlanFile() const { return root_ / "atlas.json"; }
    std::filesystem::path ShardFolder() const { return root_ / "shards"; }
    std::filesystem::path ShardFile(const Shard& shard) const;
    std::filesystem::path FailedFile(const Shard& shard) const;
    // Where a run writes a shard before it is whole; tag keeps two runs
    // apart.
    std::filesystem::path PartialFile(const Shard& shard, const std::string& tag) const;
    std::filesystem::path SlurmFolder() const { return root_ / "slurm"; }
    std::filesystem::path DatabaseFile() const { return root_ / "atlas.sqlite"; }

    // The plan this folder was built with. Throws UsageError when the folder
    // holds no atlas.
    AtlasPlan ReadPlan() const;
    // Creates the folder with this plan, or checks that it already has it:
    // shards of another plan would not fit together. Throws UsageError.
    void Adopt(const AtlasPlan& plan) const;

private:
    std::filesystem::path root_;
};

// Writes text to path whole or not at all: through a file beside it, synced,
// then renamed. Throws std::runtime_error.
void WriteFileWhole(const std::filesystem::path& path, const std::string& text);

} // namespace atlas
