// The Pictures window over a history of 100,000 pictures, on the offscreen
// platform: how long it takes to open, to complete its first screenful of
// thumbnails and to paint each step of a scroll through all of them, the
// memory it adds, and how many thumbnails a second one core and all cores
// draw. Prints one figure a line.

#include "app/gallery_actions.h"
#include "app/gallery_window.h"
#include "app/thumbnail_grid.h"
#include "controller/picture_source.h"
#include "picture/picture_key.h"
#include "thumbnails/thumbnail_drawer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>

using app::GalleryActions;
using app::GalleryWindow;
using app::ThumbnailGrid;
using controller::PictureList;
using history::HistoryEntry;

namespace {

constexpr int HistorySize = 100'000;

// Fills the first list alone and leaves the other two empty. Pictures returns references into the
// lists, so the source must outlive the window that reads it.
class BenchSource final : public controller::PictureSource
{
public:
    BenchSource()
    {
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        for (int i = 0; i < HistorySize; ++i) {
            HistoryEntry entry;
            // The largest product, 99,999 * 863 = 86,299,137, is still below the modulus, so all
            // seeds differ and no two entries share a thumbnail.
            entry.picture.seed = static_cast<std::uint32_t>(i) * 863U % 86'400'000U;
            entry.picture.options.extraFormula = i % 2 == 1;
            entry.picture.options.intensify = i % 3 == 0;
            // Oldest first and 20 seconds apart: the first entry lies 2,000,000 seconds back,
            // about 23 days, and the last 20 seconds.
            entry.time = now - (HistorySize - i) * 20;
            lists[0].push_back(entry);
        }
    }
    const std::vector<HistoryEntry>& Pictures(PictureList list) const override { return lists[static_cast<std::size_t>(list)]; }

    std::array<std::vector<HistoryEntry>, 3> lists;
};

// Lets the window be built without any effect on a history; SetKept answers as if each request had
// succeeded.
class NoActions final : public GalleryActions
{
public:
    void Open(PictureList, std::size_t) override {}
    bool SetKept(const picture::PictureRecipe&, bool keep) override { return keep; }
    std::vector<history::RemovedEntry> RemoveFromHistory(const std::vector<HistoryEntry>&) override { return {}; }
    void RestoreToHistory(const std::vector<history::RemovedEntry>&) override {}
};

// Linux gives this figure in kB, so "VmRSS: 204800 kB" becomes 200. Where the file or the line is
// absent the result is 0.
double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Keeps the event loop turning in slices of at most 5 ms, so that events the condition depends on
// are still delivered to this thread. The condition is tested before the clock, so one met at the
// last moment still counts.
bool WaitUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The drawer is built before the clock starts, so its setup is not timed. Steps of 7919 give each
// recipe its own seed, and the two calls in main start 4000 apart, so they share none. 40
// thumbnails in 2 seconds give 20.
double ThumbnailsPerSecond(int threads, int count, std::uint32_t firstSeed)
{
    thumbnails::ThumbnailDrawer drawer(threads);
    std::vector<picture::PictureRecipe> wanted(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        wanted[static_cast<std::size_t>(i)].seed = firstSeed + static_cast<std::uint32_t>(i) * 7919U;
        wanted[static_cast<std::size_t>(i)].options.intensify = i % 3 == 0;
    }
    QElapsedTimer clock;
    clock.start();
    drawer.Want(wanted);
    WaitUntil([&drawer] { return drawer.Outstanding() == 0; }, 600'000);
    return count / (static_cast<double>(clock.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which chooses its platform while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int cores = QThread::idealThreadCount();
    const BenchSource source;
    NoActions actions;
    // Taken once the source is filled, so that the entries themselves do not count as the
    // gallery's memory.
    const double before = ResidentMegabytes();

    QElapsedTimer clock;
    clock.start();
    GalleryWindow gallery(source, actions);
    gallery.show();
    QApplication::processEvents();
    const double openSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    ThumbnailGrid& grid = gallery.Grid();
    // Walks the rows from the top: cells scrolled off above are passed over, a visible one without
    // a cached thumbnail means not yet, and the first cell below the viewport ends the search. An
    // empty list counts as drawn.
    const auto screenfulDrawn = [&] {
        for (int row = 0; row < gallery.Filtered().rowCount(); ++row) {
            const QRect cell = grid.CellRect(row);
            if (cell.top() >= grid.viewport()->height())
                return true;
            if (cell.bottom() >= 0 && !gallery.Drawer().Cache().Contains(picture::PictureKey(gallery.Filtered().Entry(row).picture)))
                return false;
        }
        return true;
    };
    // The clock was not restarted, so this figure includes the time to open.
    WaitUntil(screenfulDrawn, 600'000);
    const double firstScreenful = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    QScrollBar* bar = grid.verticalScrollBar();
    qint64 longestStep = 0;
    int steps = 0;
    // repaint draws at once where update would only queue it, so each step's time covers the
    // scroll and its painting, while the events handled afterwards stay outside. With a maximum of
    // 1000 and a page of 300 the steps are 0, 300, 600 and 900.
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep(), ++steps) {
        QElapsedTimer step;
        step.start();
        bar->setValue(value);
        grid.viewport()->repaint();
        longestStep = std::max(longestStep, step.nsecsElapsed());
        QApplication::processEvents();
    }
    // Thumbnails asked for while scrolling may still be under way; the memory is read after they
    // are done.
    WaitUntil([&] { return gallery.Drawer().Outstanding() == 0; }, 600'000);
    const double after = ResidentMegabytes();

    std::printf("history: %d pictures, %d cores\n", HistorySize, cores);
    std::printf("open: %.3f s\n", openSeconds);
    std::printf("first screenful of thumbnails complete: %.3f s after the window was asked for\n", firstScreenful);
    std::printf("scroll through all: %d page steps, the longest holding the GUI thread %.1f ms\n", steps,
                static_cast<double>(longestStep) / 1e6);
    std::printf("memory added by the gallery, scrolled through and its cache filled: %.0f MB\n", after - before);
    // These drawers come after the last memory reading, so they do not add to it. The run on all
    // cores asks for 40 thumbnails per core, 320 on 8 cores, to keep each core as busy as the
    // single one.
    std::printf("thumbnails per second, 1 core: %.1f\n", ThumbnailsPerSecond(1, 40, 1000));
    std::printf("thumbnails per second, %d cores: %.1f\n", cores, ThumbnailsPerSecond(cores, 40 * cores, 5000));
    return 0;
}
