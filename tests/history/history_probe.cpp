// One process of the history and favourites file tests: it loads, adds or
// keeps as the window does, so that tests can run many at once, on a full
// disk or against a FIFO, and measure each one's time and memory.
//
//   history_probe load-history FILE         prints the seeds loaded
//   history_probe load-favourites FILE      prints the seeds loaded
//   history_probe add FILE FIRST COUNT      adds seeds FIRST.. to the history
//   history_probe keep FILE FIRST COUNT     keeps seeds FIRST.. as favourites
//   history_probe remove FILE FIRST COUNT   removes seeds FIRST, FIRST + 2, ...
//                                           from the history, one at a time
//   history_probe tidy FILE COUNT           COUNT times: a blank line, then a
//                                           load, which rewrites the file
//   history_probe window FOLDER FIRST COUNT adds and keeps seeds FIRST.. in
//                                           the folder's history and favourites
//   history_probe measured FIGURES ARGS...  runs the probe with ARGS and writes
//                                           its peak memory in KB to FIGURES
//
// The measured run is started from this small process: wait4 counts into a
// child's peak the memory of the process that started it, and a test's own
// interpreter would hide the probe's.

#include "history/favourites.h"
#include "history/picture_history.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using history::Favourites;
using history::HistoryEntry;
using history::PictureHistory;

namespace {

HistoryEntry Seeded(std::uint32_t seed)
{
    HistoryEntry entry;
    entry.picture.seed = seed;
    entry.time = seed;
    return entry;
}

void PrintSeeds(const std::vector<HistoryEntry>& entries)
{
    for (const HistoryEntry& entry : entries)
        std::printf("%u\n", entry.picture.seed.value_or(0));
}

std::uint32_t Number(const char* text)
{
    return static_cast<std::uint32_t>(std::stoul(text));
}

void AppendBlankLine(const QString& fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::Append))
        file.write("\n");
}

int Measured(char** argv, const char* figures)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv);
        std::_Exit(127);
    }
    int status = 0;
    struct rusage usage = {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return 125;
    if (FILE* out = std::fopen(figures, "w")) {
        std::fprintf(out, "%ld\n", usage.ru_maxrss);
        std::fclose(out);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string command = argv[1];
    if (command == "measured" && argc > 3) {
        const char* figures = argv[2];
        argv[2] = argv[0];
        return Measured(argv + 2, figures);
    }
    const QString fileName = QFile::decodeName(argv[2]);
    if (command == "load-history") {
        PrintSeeds(PictureHistory(fileName).Entries());
    } else if (command == "load-favourites") {
        PrintSeeds(Favourites(fileName).Entries());
    } else if (command == "add" && argc == 5) {
        PictureHistory history(fileName);
        for (std::uint32_t i = 0; i < Number(argv[4]); ++i)
            history.Add(Seeded(Number(argv[3]) + i));
    } else if (command == "keep" && argc == 5) {
        Favourites favourites(fileName);
        for (std::uint32_t i = 0; i < Number(argv[4]); ++i) {
            if (!favourites.Toggle(Seeded(Number(argv[3]) + i)))
                return 1;
        }
    } else if (command == "remove" && argc == 5) {
        PictureHistory history(fileName);
        for (std::uint32_t i = 0; i < Number(argv[4]); ++i) {
            if (history.Remove({Seeded(Number(argv[3]) + 2 * i)}).size() != 1)
                return 1;
        }
    } else if (command == "tidy" && argc == 4) {
        for (std::uint32_t i = 0; i < Number(argv[3]); ++i) {
            AppendBlankLine(fileName);
            PictureHistory{fileName};
        }
    } else if (command == "window" && argc == 5) {
        PictureHistory history(fileName + QStringLiteral("/history"));
        Favourites favourites(fileName + QStringLiteral("/favourites"));
        for (std::uint32_t i = 0; i < Number(argv[4]); ++i) {
            history.Add(Seeded(Number(argv[3]) + i));
            favourites.Toggle(Seeded(Number(argv[3]) + i));
        }
    } else {
        return 2;
    }
    return 0;
}
