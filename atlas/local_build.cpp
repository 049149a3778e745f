/*
 * Draws the shards of a plan on this machine, one renderer process at a time. BuildHere collects
 * the shards that are not complete and passes each to RunShardHere, which lets the renderer write
 * to a partial file, checks the result and renames it into place. A shard that fails does not end
 * the build, but a stop signal does, and so does an exception such as that of a renderer that
 * cannot start. Since finished shards are found again by CheckShards, a later build goes on where
 * this one ended.
 */
#include "atlas/local_build.h"

#include "atlas/child_process.h"
#include "atlas/progress_line.h"
#include "atlas/stop_signals.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace atlas {

namespace {

std::vector<std::string> RendererArguments(const std::string& renderer, const Shard& shard)
{
    std::vector<std::string> arguments{renderer};
    for (const std::string& argument : shard.RendererArguments())
        arguments.push_back(argument);
    return arguments;
}

// Counts from the start of the file on each call. The renderer's standard output shares its file
// position with this descriptor, so pread with an offset of its own is needed: lseek and read
// would move the place where the renderer writes next.
std::uint32_t CountLines(int descriptor)
{
    std::uint32_t lines = 0;
    char buffer[1 << 16];
    off_t offset = 0;
    for (ssize_t got; (got = pread(descriptor, buffer, sizeof buffer, offset)) > 0; offset += got)
        lines += static_cast<std::uint32_t>(std::count(buffer, buffer + got, '\n'));
    return lines;
}

std::string ReadAll(int descriptor)
{
    std::string text;
    char buffer[1 << 16];
    // Starts at 0 by its own offset, since the shared file position is wherever the renderer
    // stopped writing.
    off_t offset = 0;
    for (ssize_t got; (got = pread(descriptor, buffer, sizeof buffer, offset)) > 0; offset += got)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

void RecordFailure(const AtlasFolder& folder, const Shard& shard, const std::string& failure)
{
    try {
        WriteFileWhole(folder.FailedFile(shard), failure + "\n");
    } catch (const std::exception&) {
        // The exit status and the message say it already.
    }
}

std::string Plural(std::size_t count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace

ShardRun RunShardHere(const AtlasFolder& folder, const Shard& shard, const std::string& renderer,
                      const std::function<void(std::uint32_t)>& picturesDone)
{
    // The process id keeps the partial files of two builds apart.
    const std::filesystem::path partial = folder.PartialFile(shard, std::to_string(getpid()));
    const int descriptor = open(partial.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        throw std::runtime_error("cannot write '" + partial.string() + "': " + std::strerror(errno));
    ShardRun run;
    try {
        ChildProcess child(RendererArguments(renderer, shard), descriptor);
        // The id is registered only while the child runs. Once Wait has reaped it, the system may
        // give the same number to another process.
        SetStoppableChild(child.Id());
        // Wakes at least every 250 ms, so progress moves on even when the renderer writes nothing
        // to standard error.
        while (child.Pump(250))
            picturesDone(CountLines(descriptor));
        const int status = child.Wait();
        SetStoppableChild(0);
        // The order matters. A signal comes first because a stopped renderer also ends with a
        // status other than 0; the lines are checked even after status 0; and fsync comes before
        // rename, so that the shard's final name is not given to data that has yet to reach the
        // disk.
        if (StopSignal() != 0)
            run.failure = "stopped by a signal";
        else if (status != 0)
            run.failure = LastLine(child.Errors()).empty()
                ? "selvanto-render ended with status " + std::to_string(status)
                : LastLine(child.Errors());
        else if (const auto problem = ShardLinesProblem(ReadAll(descriptor), shard))
            run.failure = "selvanto-render wrote a shard that is not whole: " + *problem;
        else if (fsync(descriptor) != 0 || std::rename(partial.c_str(), folder.ShardFile(shard).c_str()) != 0)
            run.failure = "cannot write '" + folder.ShardFile(shard).string() + "': " + std::strerror(errno);
        else
            run.complete = true;
    } catch (...) {
        // The child's destructor has already run here, so a renderer still at work when
        // picturesDone threw has been stopped and reaped before its partial file is removed.
        SetStoppableChild(0);
        close(descriptor);
        std::filesystem::remove(partial);
        throw;
    }
    close(descriptor);
    std::error_code ignored;
    if (run.complete) {
        std::filesystem::remove(folder.FailedFile(shard), ignored);
    } else {
        std::filesystem::remove(partial, ignored);
        // A stop says nothing about the shard, so it leaves no failure note.
        if (StopSignal() == 0)
            RecordFailure(folder, shard, run.failure);
    }
    return run;
}

int BuildHere(const AtlasFolder& folder, const AtlasPlan& plan, const std::string& renderer)
{
    std::vector<Shard> todo;
    std::uint64_t pictures = 0;
    // Failed shards are taken up again along with missing ones.
    for (const ShardStatus& status : CheckShards(folder, plan)) {
        if (status.state != ShardState::Complete) {
            todo.push_back(status.shard);
            pictures += status.shard.count;
        }
    }
    const std::size_t total = plan.Shards().size();
    std::size_t failed = 0;
    std::string firstFailure;
    {
        // Lives only in this block, so that its line is wiped before the messages below are
        // printed.
        ProgressLine progress;
        std::uint64_t picturesBefore = 0;
        for (std::size_t index = 0; index < todo.size() && StopSignal() == 0; ++index) {
            const Shard& shard = todo[index];
            const std::string title = "shard " + std::to_string(index + 1) + " of " + std::to_string(todo.size())
                + " (" + shard.Name() + "): ";
            const ShardRun run = RunShardHere(folder, shard, renderer, [&](std::uint32_t done) {
                progress.Show(title + std::to_string(picturesBefore + done) + " of " + std::to_string(pictures)
                              + " pictures");
            });
            // Counts a failed shard in full too, so the number shown keeps moving towards the
            // total.
            picturesBefore += shard.count;
            // failed++ is reached only for a real failure: it counts each one, while only the
            // first finds 0 and has its reason kept.
            if (!run.complete && StopSignal() == 0 && failed++ == 0)
                firstFailure = shard.Name() + ": " + run.failure;
        }
    }
    if (StopSignal() != 0) {
        std::fprintf(stderr, "selvanto-atlas: stopped by a signal; the shard under way was not written, "
                             "build again to go on\n");
        // Follows the shell's convention: SIGINT (2) gives 130.
        return 128 + StopSignal();
    }
    if (failed > 0) {
        std::fprintf(stderr, "selvanto-atlas: %s of %zu failed (first %s); build again to run them again\n",
                     Plural(failed, "shard").c_str(), total, firstFailure.c_str());
        return 1;
    }
    std::printf("%s: all %s complete (%zu run now, %zu before); merge them with selvanto-atlas merge\n",
                folder.Root().c_str(), Plural(total, "shard").c_str(), todo.size(), total - todo.size());
    return 0;
}

std::string DefaultRenderer()
{
    std::error_code error;
    // When the link cannot be read, the path has no folder and would mean one relative to the
    // working directory, so error is tested before the path is used.
    const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "selvanto-render";
    if (!error && access(beside.c_str(), X_OK) == 0)
        return beside.string();
    return "selvanto-render";
}

} // namespace atlas
