// The history at its bound: how long the window takes to read it at start,
// what one picture's append costs with its sync to the disk, what a
// compaction costs, and how large the file is. The pictures are clock seeds
// with every mix of options, and one in ten is kept as draws, as pictures
// opened from files are.

#include "history/favourites.h"
#include "history/picture_history.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using history::HistoryEntry;
using history::HistoryFile;
using history::PictureHistory;

namespace {

HistoryEntry Entry(std::size_t index)
{
    HistoryEntry entry;
    entry.picture.options = {index % 2 == 1, index % 4 >= 2};
    entry.time = 1766016000 + static_cast<std::int64_t>(index) * 3;
    if (index % 10 == 9)
        entry.picture.draws = {static_cast<int>(index % 10000), 1, 0, static_cast<int>(index % 200), 160};
    else
        entry.picture.seed = static_cast<std::uint32_t>((index * 2713) % 86'400'000);
    if (entry.picture.options.extraFormula && !entry.picture.seed)
        entry.picture.draws = {static_cast<int>(index % 10000), 3, 4, 5, 6, 1, 0, 40, 160};
    return entry;
}

// A file of this many entries, written once for all runs of a benchmark.
QString FullFile(const QTemporaryDir& folder, std::size_t entries)
{
    std::vector<HistoryEntry> all;
    for (std::size_t i = 0; i < entries; ++i)
        all.push_back(Entry(i));
    const QString fileName = folder.filePath(QStringLiteral("history"));
    HistoryFile(fileName).Update(entries, [&all](std::vector<HistoryEntry>& onDisk) {
        onDisk = all;
        return true;
    });
    return fileName;
}

// Read with a bound of the file's own length, so that no run compacts it.
void LoadAtTheBound(benchmark::State& state)
{
    const QTemporaryDir folder;
    const auto entries = static_cast<std::size_t>(state.range(0));
    const QString fileName = FullFile(folder, entries);
    for (auto _ : state) {
        const PictureHistory history(fileName, entries);
        benchmark::DoNotOptimize(history.Entries().data());
    }
    state.counters["file_MB"] = static_cast<double>(QFileInfo(fileName).size()) / 1e6;
    state.counters["bytes_per_entry"] = static_cast<double>(QFileInfo(fileName).size()) / static_cast<double>(entries);
}
BENCHMARK(LoadAtTheBound)
    ->Arg(PictureHistory::DefaultBound)
    ->Arg(PictureHistory::DefaultBound + PictureHistory::DefaultBound / 10)
    ->Unit(benchmark::kMillisecond);

void AppendOnePicture(benchmark::State& state)
{
    const QTemporaryDir folder;
    PictureHistory history(FullFile(folder, PictureHistory::DefaultBound / 2));
    std::size_t next = PictureHistory::DefaultBound / 2;
    for (auto _ : state)
        history.Add(Entry(next++));
}
BENCHMARK(AppendOnePicture)->Unit(benchmark::kMicrosecond);

// The append that takes the file a tenth past the bound: the oldest are
// dropped and the whole file is written anew.
void CompactAtTheBound(benchmark::State& state)
{
    const QTemporaryDir folder;
    constexpr std::size_t Full = PictureHistory::DefaultBound + PictureHistory::DefaultBound / 10;
    for (auto _ : state) {
        state.PauseTiming();
        PictureHistory history(FullFile(folder, Full));
        state.ResumeTiming();
        history.Add(Entry(Full));
    }
}
BENCHMARK(CompactAtTheBound)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
