/*
 * Runs the selvanto-atlas program: the command line becomes an AtlasCommand, main calls the one
 * function for its action, and what that returns is the exit status. A build takes its plan from
 * the command line and has the folder adopt it, while merge and status read the plan back from the
 * folder and so depend on an earlier build. Errors that the actions let through as exceptions end
 * up in main, which prints them on standard error and picks the status.
 */
#include "atlas/atlas_command_line.h"
#include "atlas/atlas_database.h"
#include "atlas/atlas_folder.h"
#include "atlas/finest_pictures.h"
#include "atlas/local_build.h"
#include "atlas/shard_check.h"
#include "atlas/slurm_build.h"
#include "atlas/stop_signals.h"
#include "atlas/usage_error.h"

#include <cstdio>
#include <exception>
#include <filesystem>

using namespace atlas;

namespace {

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

// Partial files are left only by runs that were killed outright.
void RemoveLeftOverPartials(const AtlasFolder& folder)
{
    // With an error code a shard folder that cannot be opened gives an empty loop instead of an
    // exception, as there is then nothing to remove.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.ShardFolder(), error)) {
        if (entry.path().filename().string().find(".partial-") != std::string::npos)
            std::filesystem::remove(entry.path(), error);
    }
}

int Build(const AtlasCommand& command)
{
    // An absolute path keeps every file name made from it independent of the working directory.
    AtlasFolder folder(std::filesystem::absolute(command.folder));
    folder.Adopt(command.plan);
    // Asked before anything is removed or started: a second build beside queued jobs would draw
    // the same shards twice.
    const std::vector<std::string> active = ActiveSlurmJobs(folder);
    if (!active.empty()) {
        std::fprintf(stderr, "selvanto-atlas: shards of %s are still queued or running as Slurm job %s; wait for "
                             "them (selvanto-atlas status) or stop them with scancel\n",
                     command.folder.c_str(), Joined(active).c_str());
        return 1;
    }
    // Must come after the check for jobs, because it goes by file name alone and would also take
    // the partial file of a shard still being drawn.
    RemoveLeftOverPartials(folder);
    // Comes before either kind of build starts, since BuildHere learns of a stop by asking
    // StopSignal between and after its shards.
    CatchStopSignals();
    if (command.onSlurm)
        return BuildOnSlurm(folder, command.plan, command.slurm);
    return BuildHere(folder, command.plan, command.renderer.value_or(DefaultRenderer()));
}

int Merge(const AtlasCommand& command)
{
    const AtlasFolder folder(command.folder);
    // The plan is the one stored in the folder, so a merge cannot be run with different seeds or
    // shard sizes by mistake.
    const MergeSummary summary = MergeShards(folder, folder.ReadPlan());
    std::printf("%s: %llu pictures from %zu of %zu shards; measures: %s\n", folder.DatabaseFile().c_str(),
                static_cast<unsigned long long>(summary.pictures), summary.shardsMerged, summary.shards,
                summary.measures.empty() ? "none" : Joined(summary.measures).c_str());
    // An incomplete atlas is still merged: the gap is a warning on standard error and the exit
    // status stays 0.
    if (summary.shardsMerged < summary.shards)
        std::fprintf(stderr, "selvanto-atlas: %zu shards are not complete and not merged; see selvanto-atlas status\n",
                     summary.shards - summary.shardsMerged);
    return 0;
}

int Finest(const AtlasCommand& command)
{
    // One line for each picture, best first: option set, seed and score with three decimals, such
    // as "xi 1234 5.678".
    for (const RankedPicture& picture : FinestPictures(command.folder, command.count, command.optionSets))
        std::printf("%s %u %.3f\n", OptionSetName(picture.options).c_str(), picture.seed, picture.score);
    return 0;
}

int Status(const AtlasCommand& command)
{
    const AtlasFolder folder(command.folder);
    const AtlasPlan plan = folder.ReadPlan();
    std::size_t complete = 0;
    std::vector<std::string> missing;
    std::vector<ShardStatus> failed;
    // Sorts each shard into one of three groups, so total below equals the number of shards in the
    // plan. Only the name is kept of a missing shard, but the whole status of a failed one, for
    // its reason.
    for (const ShardStatus& status : CheckShards(folder, plan)) {
        if (status.state == ShardState::Complete)
            ++complete;
        else if (status.state == ShardState::Failed)
            failed.push_back(status);
        else
            missing.push_back(status.shard.Name());
    }
    const std::size_t total = complete + missing.size() + failed.size();
    std::printf("%s: seeds %s, shards of %u seeds: %zu of %zu complete, %zu missing, %zu failed\n",
                command.folder.c_str(), SeedRangeText(plan.seeds).c_str(), plan.shardSize, complete, total,
                missing.size(), failed.size());
    for (const ShardStatus& status : failed)
        std::printf("failed %s: %s\n", status.shard.Name().c_str(), status.reason.c_str());
    for (const std::string& name : missing)
        std::printf("missing %s\n", name.c_str());
    if (const std::vector<std::string> active = ActiveSlurmJobs(folder); !active.empty())
        std::printf("Slurm job %s is still queued or running\n", Joined(active).c_str());
    if (std::filesystem::exists(folder.DatabaseFile()))
        std::printf("merged: %s\n", folder.DatabaseFile().c_str());
    // Missing or failed shards do not change the exit status; a script has to read the counts.
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        // Leaves out argv[0], the program's name.
        const AtlasCommand command = ParseAtlasCommandLine({argv + 1, argv + argc});
        switch (command.action) {
        case AtlasAction::ShowHelp:
            std::fputs(AtlasHelpText().c_str(), stdout);
            return 0;
        case AtlasAction::ShowVersion:
            std::puts("selvanto-atlas " SELVANTO_VERSION);
            return 0;
        case AtlasAction::Build:
            return Build(command);
        case AtlasAction::Merge:
            return Merge(command);
        case AtlasAction::Finest:
            return Finest(command);
        case AtlasAction::Status:
            return Status(command);
        }
    } catch (const UsageError& error) {
        // Status 2 sets a wrong command line apart from other failures, which give 1. This handler
        // stands first so that the general one below does not take a usage error.
        std::fprintf(stderr, "selvanto-atlas: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "selvanto-atlas: %s\n", error.what());
        return 1;
    }
    // Reached only if action holds none of the listed values, since each case returns.
    return 1;
}
