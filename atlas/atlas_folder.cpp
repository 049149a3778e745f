/*
 * Names the files of an atlas folder and reads, compares and writes its plan. Adopt either accepts
 * a folder whose plan equals the given one or creates the folder and stores the plan; ReadPlan
 * takes back what PlanJson wrote. WriteFileWhole does the storing and is open to other code as
 * well.
 */
#include "atlas/atlas_folder.h"

#include "atlas/usage_error.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace atlas {

namespace {

std::string Quoted(const std::filesystem::path& path)
{
    std::string quoted(1, '\'');
    return quoted.append(path.string()).append(1, '\'');
}

// ReadPlan looks for these same keys. The sets are joined with commas, as "-,x,i,xi", the form
// ParseOptionSetList reads.
nlohmann::json PlanJson(const AtlasPlan& plan)
{
    std::string options;
    for (const OptionSet set : plan.optionSets)
        options.append(options.empty() ? "" : ",").append(OptionSetName(set));
    return {{"seeds", SeedRangeText(plan.seeds)}, {"step", plan.step}, {"options", options}, {"shard_size", plan.shardSize}};
}

std::string PlanText(const AtlasPlan& plan)
{
    return "seeds " + PlanJson(plan)["seeds"].get<std::string>() + " every " + std::to_string(plan.step) + ", options "
        + PlanJson(plan)["options"].get<std::string>() + ", shard size " + std::to_string(plan.shardSize);
}

} // namespace

AtlasFolder::AtlasFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AtlasFolder::ShardFile(const Shard& shard) const
{
    return ShardFolder() / (shard.Name() + ".jsonl");
}

std::filesystem::path AtlasFolder::FailedFile(const Shard& shard) const
{
    return ShardFolder() / (shard.Name() + ".failed");
}

// Lies in the same folder as ShardFile, so a finished shard can be renamed into place.
std::filesystem::path AtlasFolder::PartialFile(const Shard& shard, const std::string& tag) const
{
    return ShardFolder() / (shard.Name() + ".jsonl.partial-" + tag);
}

AtlasPlan AtlasFolder::ReadPlan() const
{
    std::ifstream file(PlanFile());
    if (!file)
        throw UsageError(Quoted(root_) + " holds no atlas (no atlas.json); make one with selvanto-atlas build");
    // Whatever fails in here, bad JSON, a missing key or the zero check below, leaves as one
    // UsageError naming the plan file.
    try {
        const nlohmann::json json = nlohmann::json::parse(file);
        AtlasPlan plan;
        plan.seeds = ParseSeedRange(json.at("seeds").get<std::string>());
        plan.optionSets = ParseOptionSetList(json.at("options").get<std::string>());
        plan.shardSize = json.at("shard_size").get<std::uint32_t>();
        // A plan without "step" means every seed; the other three keys are required, as at()
        // throws without them.
        plan.step = json.value("step", 1u);
        if (plan.shardSize == 0 || plan.step == 0)
            throw UsageError("shard size or step 0");
        return plan;
    } catch (const std::exception& error) {
        throw UsageError(Quoted(PlanFile()) + " is not an atlas plan: " + error.what());
    }
}

void AtlasFolder::Adopt(const AtlasPlan& plan) const
{
    if (std::filesystem::exists(PlanFile())) {
        const AtlasPlan existing = ReadPlan();
        // Any difference refuses the folder, even in shard size alone.
        if (!(existing == plan))
            throw UsageError(Quoted(root_) + " holds an atlas of " + PlanText(existing) + ", not " + PlanText(plan)
                             + "; give the same or another folder");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(ShardFolder(), error);
    if (error)
        throw UsageError("cannot make the atlas folder " + Quoted(root_) + ": " + error.message());
    // The plan is written last: a folder without it does not count as an atlas, so a run that
    // stopped earlier can simply be repeated.
    WriteFileWhole(PlanFile(), PlanJson(plan).dump(1) + "\n");
}

void WriteFileWhole(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path partial = path.string() + ".partial-" + std::to_string(getpid());
    const int descriptor = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        throw std::runtime_error("cannot write " + Quoted(path) + ": " + std::strerror(errno));
    // One write has to take the whole text; a short one counts as failure. fsync runs before the
    // rename so that the final name never stands for data still unwritten.
    const bool written = write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size())
        && fsync(descriptor) == 0;
    // Saved at once, because close may change errno.
    const int writeError = errno;
    close(descriptor);
    // The rename is tried only after a full write, so errno belongs to the rename exactly when
    // written is true. It is read before remove, which could overwrite it.
    if (!written || std::rename(partial.c_str(), path.c_str()) != 0) {
        const int error = written ? errno : writeError;
        std::filesystem::remove(partial);
        throw std::runtime_error("cannot write " + Quoted(path) + ": " + std::strerror(error));
    }
}

} // namespace atlas
