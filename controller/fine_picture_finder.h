#pragma once

#include "generator/drawing_run.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <cstdint>
#include <thread>

namespace controller {

// Looks for the next fine picture off the screen, for the pictures the
// program picks by itself: draws the candidate seeds first, first + 1, ...
// at scale 1 on worker threads and measures them, and reports the first
// whose picture is fine, or the last after MaxTries, so that a run of dull
// candidates never holds the slideshow up for long.
class FinePictureFinder final : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxTries = 50;

    // Whether the picture of a seed with these options is dull; called on
    // the worker threads.
    using DullTest = std::function<bool(std::uint32_t seed, generator::RunOptions options)>;
    // Draws the picture at scale 1 and measures it.
    static bool DrawnPictureIsDull(std::uint32_t seed, generator::RunOptions options);

    // Tries up to threads candidates at once.
    explicit FinePictureFinder(int threads, DullTest isDull = DrawnPictureIsDull, QObject* parent = nullptr);
    // Waits for the candidates being drawn, at most one per thread.
    ~FinePictureFinder() override;

    // Starts looking from first on, with these options; a search under way
    // is dropped, and reports nothing.
    void Find(std::uint32_t first, generator::RunOptions options);
    // Drops the search under way, if any.
    void Cancel();

signals:
    // On the thread the finder lives in. tries counts the candidates
    // drawn, the one found included.
    void Found(std::uint32_t seed, int tries);

private:
    void Search(std::stop_token stop, std::uint32_t first, generator::RunOptions options, unsigned search);

    int threads_;
    DullTest isDull_;
    // Numbers the searches, so that a dropped one's report is ignored.
    std::atomic<unsigned> search_ = 0;
    std::jthread worker_;
};

} // namespace controller
