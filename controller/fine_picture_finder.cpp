#include "controller/fine_picture_finder.h"

#include "generator/seeded_random.h"
#include "generator/utc_clock.h"
#include "measures/dull_verdict.h"
#include "measures/picture_measures.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>
#include <vector>

namespace controller {

namespace {

std::uint32_t Candidate(std::uint32_t first, int index)
{
    return static_cast<std::uint32_t>((std::uint64_t{first} + static_cast<std::uint64_t>(index)) % generator::MillisecondsPerDay);
}

} // namespace

bool FinePictureFinder::DrawnPictureIsDull(std::uint32_t seed, generator::RunOptions options)
{
    generator::SeededRandom random(seed);
    return measures::IsDull(measures::MeasureDrawing(random, options));
}

FinePictureFinder::FinePictureFinder(int threads, DullTest isDull, QObject* parent)
    : QObject(parent), threads_(std::max(1, threads)), isDull_(std::move(isDull))
{
}

FinePictureFinder::~FinePictureFinder()
{
    Cancel();
}

void FinePictureFinder::Find(std::uint32_t first, generator::RunOptions options)
{
    Cancel();
    const unsigned search = ++search_;
    worker_ = std::jthread([this, first, options, search](std::stop_token stop) { Search(stop, first, options, search); });
}

void FinePictureFinder::Cancel()
{
    ++search_;
    // Waits for the candidates under way: a drawing run cannot be stopped
    // halfway, but it takes a few milliseconds.
    worker_ = std::jthread();
}

// Candidates are drawn a batch at a time, one per thread; the first fine one
// in the order of the seeds wins, whichever thread finishes first, so the
// same seed is found on any machine.
void FinePictureFinder::Search(std::stop_token stop, std::uint32_t first, generator::RunOptions options, unsigned search)
{
    int found = MaxTries - 1;
    for (int batch = 0; batch < MaxTries && !stop.stop_requested(); batch += threads_) {
        const int size = std::min(threads_, MaxTries - batch);
        std::vector<char> dull(static_cast<std::size_t>(size));
        {
            std::vector<std::jthread> drawing;
            for (int i = 0; i < size; ++i)
                drawing.emplace_back([this, &dull, first, options, batch, i] {
                    dull[static_cast<std::size_t>(i)] = isDull_(Candidate(first, batch + i), options) ? 1 : 0;
                });
        }
        const auto fine = std::find(dull.begin(), dull.end(), 0);
        if (fine != dull.end()) {
            found = batch + static_cast<int>(fine - dull.begin());
            break;
        }
    }
    if (stop.stop_requested())
        return;
    const std::uint32_t seed = Candidate(first, found);
    QMetaObject::invokeMethod(
        this,
        [this, seed, found, search] {
            if (search == search_)
                emit Found(seed, found + 1);
        },
        Qt::QueuedConnection);
}

} // namespace controller
