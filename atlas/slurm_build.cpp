/*
 * Turns the shards still to be done into Slurm job arrays and, on request, waits for them. The
 * whole plan goes into a table with one line per shard, a shell script beside it runs one line,
 * and each sbatch call names the indices that are not complete. One number ties this together: a
 * shard's place in plan.Shards() is its table line, its place in the statuses and, once the offset
 * is taken off, its task id. Submitted job ids are appended to a file, which a later status query
 * reads back to ask squeue about them.
 */
#include "atlas/slurm_build.h"

#include "atlas/child_process.h"
#include "atlas/progress_line.h"
#include "atlas/shard_check.h"
#include "atlas/stop_signals.h"

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace atlas {

namespace {

// Runs one shard on a node. The shard's line of shards.tsv gives its name
// and the renderer's arguments; the task's index, offset by the array's
// first shard, picks the line.
constexpr const char* ShardScript = R"script(#!/bin/sh
# One shard of a selvanto-atlas job array: runs the renderer and keeps its
# lines only when it ended well, so that a shard file is whole or absent.
set -u
atlas=$1 offset=$2 renderer=$3
index=$((offset + SLURM_ARRAY_TASK_ID))
set -- $(sed -n "$((index + 1))p" "$atlas/slurm/shards.tsv")
name=$1
shift
shards="$atlas/shards"
partial="$shards/$name.jsonl.partial-slurm-$SLURM_JOB_ID"
errors="$atlas/slurm/$name.errors-$SLURM_JOB_ID"
trap 'rm -f "$partial" "$errors"; exit 143' TERM INT
"$renderer" "$@" >"$partial" 2>"$errors" &
wait $!
status=$?
if [ "$status" -eq 0 ] && sync "$partial" && mv -f "$partial" "$shards/$name.jsonl"; then
    rm -f "$shards/$name.failed" "$errors"
    exit 0
fi
reason=$(grep -v '^ *$' "$errors" | tail -n 1)
echo "${reason:-selvanto-render ended with status $status} (on $(hostname), job $SLURM_JOB_ID)" >"$shards/$name.failed"
rm -f "$partial" "$errors"
exit 1
)script";

// The script splits this line at blanks through an unquoted $(...), takes the first word as the
// name and hands the rest to the renderer, so neither the name nor an argument may hold a blank or
// a wildcard.
std::string ShardLine(const Shard& shard)
{
    std::string line = shard.Name();
    for (const std::string& argument : shard.RendererArguments())
        line.append(1, ' ').append(argument);
    return line + "\n";
}

// Takes the number after the '=' of scontrol's line, so "MaxArraySize = 5001" gives 5001. Without
// such a line, or when the number cannot be read or the call throws, the answer is 1001, Slurm's
// default.
std::size_t MaxArraySize()
{
    try {
        const Finished config = RunToEnd({"scontrol", "show", "config"});
        std::istringstream lines(config.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("MaxArraySize", 0) == 0)
                return std::stoul(line.substr(line.find('=') + 1));
        }
    } catch (const std::exception&) {
    }
    return 1001;
}

// Ids of finished jobs stay in the file, so the result goes through Listed before it says anything
// about running jobs. A missing file reads as no jobs.
std::vector<std::string> ReadJobIds(const AtlasFolder& folder)
{
    std::ifstream file(folder.SlurmFolder() / "jobs");
    std::vector<std::string> ids;
    for (std::string id; file >> id;)
        ids.push_back(id);
    return ids;
}

std::string Joined(const std::vector<std::string>& items, const std::string& separator)
{
    std::string text;
    for (const std::string& item : items)
        text.append(text.empty() ? "" : separator).append(item);
    return text;
}

// The jobs among ids that squeue still lists; nothing once they are done.
std::vector<std::string> Listed(const std::vector<std::string>& ids)
{
    if (ids.empty())
        return {};
    const Finished queue = RunToEnd({"squeue", "-h", "-o", "%F", "-j", Joined(ids, ",")});
    if (queue.status != 0) {
        // A job that ended long ago is unknown to squeue.
        if (queue.errors.find("Invalid job id") != std::string::npos)
            return {};
        throw std::runtime_error("squeue failed: " + LastLine(queue.errors));
    }
    // squeue can print several lines for one array, and %F gives the array's id on each of them,
    // so the map's keys fold the repeats into one. They come out in text order, "1000" before
    // "999".
    std::map<std::string, bool> listed;
    std::istringstream lines(queue.output);
    for (std::string id; lines >> id;)
        listed[id] = true;
    std::vector<std::string> active;
    for (const auto& [id, unused] : listed)
        active.push_back(id);
    return active;
}

// sbatch reads its options up to the script's path and gives everything after it to the script, so
// the request's options go before it and the folder, offset and renderer after it, in the order
// the script reads them. Indices 0-3,7 with a throttle of 20 become --array=0-3,7%20.
std::string Submit(const AtlasFolder& folder, const SlurmRequest& request, const std::string& indices, std::size_t offset)
{
    const std::filesystem::path slurm = folder.SlurmFolder();
    std::string array = "--array=";
    array.append(indices);
    if (request.throttle)
        array.append(1, '%').append(std::to_string(*request.throttle));
    std::vector<std::string> arguments{"sbatch", "--parsable", "--job-name=selvanto-atlas", array,
                                       "--output=" + (slurm / "%A_%a.log").string()};
    arguments.insert(arguments.end(), request.sbatchOptions.begin(), request.sbatchOptions.end());
    arguments.insert(arguments.end(), {(slurm / "run-shard.sh").string(), folder.Root().string(),
                                       std::to_string(offset), request.renderer});
    const Finished submitted = RunToEnd(arguments);
    if (submitted.status != 0)
        throw std::runtime_error("sbatch refused the shards: " + LastLine(submitted.errors));
    // --parsable prints the id alone or as id;cluster, so the cut at the first ';' or line end
    // makes "4711;west" into "4711".
    const std::string id = submitted.output.substr(0, submitted.output.find_first_of(";\n"));
    // Recorded at once, so that an array already accepted stays known when a later one is refused
    // and throws.
    std::ofstream(slurm / "jobs", std::ios::app) << id << "\n";
    return id;
}

// Leaving squeue's list says only that a job is over, not that it went well, so the exit status
// comes from CheckShards afterwards: 0 when all shards are complete, 1 otherwise, or 128 plus the
// signal when the wait was cut short.
int WaitForJobs(const AtlasFolder& folder, const AtlasPlan& plan, const std::vector<std::string>& ids)
{
    {
        ProgressLine progress;
        int squeueFailures = 0;
        for (;;) {
            std::vector<std::string> active;
            try {
                active = Listed(ids);
                squeueFailures = 0;
            } catch (const std::runtime_error&) {
                // The controller may be busy for a moment; a minute of
                // failures in a row is an answer.
                if (++squeueFailures == 30)
                    throw;
                active = ids;
            }
            if (active.empty() || StopSignal() != 0)
                break;
            std::size_t complete = 0;
            for (const Shard& shard : plan.Shards())
                complete += std::filesystem::exists(folder.ShardFile(shard)) ? 1 : 0;
            progress.Show("Slurm job " + Joined(ids, ", ") + ": " + std::to_string(complete) + " of "
                          + std::to_string(plan.Shards().size()) + " shards complete");
            std::this_thread::sleep_for(std::chrono::seconds(2));
        }
    }
    if (StopSignal() != 0) {
        std::fprintf(stderr, "selvanto-atlas: stopped waiting; Slurm job %s goes on (selvanto-atlas status follows it, "
                             "scancel %s stops it)\n", Joined(ids, ", ").c_str(), Joined(ids, " ").c_str());
        return 128 + StopSignal();
    }
    std::size_t failed = 0;
    std::string firstFailure;
    const std::vector<ShardStatus> statuses = CheckShards(folder, plan);
    for (const ShardStatus& status : statuses) {
        if (status.state != ShardState::Complete && failed++ == 0)
            firstFailure = status.shard.Name() + ": "
                + (status.reason.empty() ? "no shard file (the task was stopped or never ran)" : status.reason);
    }
    if (failed > 0) {
        std::fprintf(stderr, "selvanto-atlas: %zu of %zu shards failed (first %s); build again to run them again\n",
                     failed, statuses.size(), firstFailure.c_str());
        return 1;
    }
    std::printf("%s: all %zu shards complete; merge them with selvanto-atlas merge\n", folder.Root().c_str(),
                statuses.size());
    return 0;
}

} // namespace

// A run grows while the next index is one higher, so the input must ascend to be shortened:
// 0,1,2,3,7 first gives j = 3, written "0-3", then a lone "7". An empty input gives an empty
// string.
std::string ArrayIndexList(const std::vector<std::size_t>& indices)
{
    std::string list;
    for (std::size_t i = 0; i < indices.size();) {
        std::size_t j = i;
        while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1)
            ++j;
        list.append(list.empty() ? "" : ",").append(std::to_string(indices[i]));
        if (j > i)
            list.append(1, '-').append(std::to_string(indices[j]));
        i = j + 1;
    }
    return list;
}

// A failure to ask counts as no jobs, so an empty answer does not prove that nothing is running.
std::vector<std::string> ActiveSlurmJobs(const AtlasFolder& folder)
{
    try {
        return Listed(ReadJobIds(folder));
    } catch (const std::exception&) {
        return {};
    }
}

int BuildOnSlurm(const AtlasFolder& folder, const AtlasPlan& plan, const SlurmRequest& request)
{
    const std::vector<Shard> shards = plan.Shards();
    // Complete shards get a line as well, since a line's position is the index the tasks compute.
    std::string table;
    for (const Shard& shard : shards)
        table += ShardLine(shard);
    std::filesystem::create_directories(folder.SlurmFolder());
    WriteFileWhole(folder.SlurmFolder() / "shards.tsv", table);
    WriteFileWhole(folder.SlurmFolder() / "run-shard.sh", ShardScript);
    std::filesystem::permissions(folder.SlurmFolder() / "run-shard.sh", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);

    // Array task ids must stay below MaxArraySize, so each array covers a
    // block of that many shards and its tasks count from the block's start.
    const std::size_t block = MaxArraySize() - 1;
    std::map<std::size_t, std::vector<std::size_t>> todoByBlock;
    std::size_t todo = 0;
    const std::vector<ShardStatus> statuses = CheckShards(folder, plan);
    for (std::size_t index = 0; index < statuses.size(); ++index) {
        if (statuses[index].state != ShardState::Complete) {
            todoByBlock[index / block].push_back(index % block);
            ++todo;
        }
    }
    if (todo == 0) {
        std::printf("%s: all %zu shards complete; merge them with selvanto-atlas merge\n", folder.Root().c_str(),
                    shards.size());
        return 0;
    }
    std::vector<std::string> ids;
    for (const auto& [blockIndex, indices] : todoByBlock)
        ids.push_back(Submit(folder, request, ArrayIndexList(indices), blockIndex * block));
    std::fprintf(stderr, "selvanto-atlas: %zu of %zu shards submitted as Slurm job %s\n", todo, shards.size(),
                 Joined(ids, ", ").c_str());
    if (!request.wait) {
        std::printf("%s: Slurm job %s runs %zu shards; selvanto-atlas status follows them\n", folder.Root().c_str(),
                    Joined(ids, ", ").c_str(), todo);
        return 0;
    }
    return WaitForJobs(folder, plan, ids);
}

} // namespace atlas
