/*
 * Runs queued work in order on one worker thread and hands the outcomes back to the owner's
 * thread. Do appends to waiting_; Serve waits for a free folder, runs the first piece and moves
 * its outcome to outcomes_, which HandleOutcomes empties, called at the end of Do or through the
 * event loop. mutex_ guards both lists and the flags, and is released while work or outcomes run.
 * wake_ rouses the worker, settled_ the waiting owner.
 */
#include "controller/folder_queue.h"

#include "history/folder_lock.h"

#include <cstdio>
#include <utility>

using Clock = std::chrono::steady_clock;

namespace controller {

namespace {

// How often a held folder is tried again.
constexpr std::chrono::milliseconds Pause{50};

} // namespace

FolderQueue::FolderQueue(QString folder) : folder_(std::move(folder)), worker_([this] { Serve(); })
{
}

FolderQueue::~FolderQueue()
{
    std::size_t left = 0;
    {
        std::unique_lock lock(mutex_);
        // closing_ lets the worker finish the queue before it leaves; givenUp_ makes it leave with
        // work undone.
        closing_ = true;
        wake_.notify_all();
        if (!settled_.wait_for(lock, LongestWaitAtTheEnd, [this] { return waiting_.empty(); })) {
            givenUp_ = true;
            left = waiting_.size();
            wake_.notify_all();
        }
    }
    worker_.join();
    if (left > 0)
        std::fprintf(stderr, "selvanto: another program still holds '%s' locked: %zu change(s) to the pictures drawn and kept are not written\n",
                     qUtf8Printable(folder_), left);
}

void FolderQueue::Do(Work work)
{
    {
        std::unique_lock lock(mutex_);
        waiting_.push_back(std::move(work));
        wake_.notify_all();
        settled_.wait_for(lock, LongestWait, [this] { return waiting_.empty() || held_; });
    }
    HandleOutcomes();
}

bool FolderQueue::Busy() const
{
    const std::lock_guard lock(mutex_);
    return !waiting_.empty();
}

// The work stays first in the queue until it is done, so that Busy holds
// while it waits.
void FolderQueue::Serve()
{
    for (;;) {
        Work work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !waiting_.empty() || closing_; });
            if (waiting_.empty() || givenUp_)
                return;
            // Copied, not moved: the original must stay intact to be run again.
            work = waiting_.front();
        }
        if (!AwaitFreeFolder())
            return;
        std::optional<Outcome> outcome = work();
        // The folder was taken meanwhile. The piece is still first, so it is retried before any
        // later one.
        if (!outcome)
            continue;
        {
            const std::lock_guard lock(mutex_);
            waiting_.pop_front();
            outcomes_.push_back(std::move(*outcome));
        }
        settled_.notify_all();
        QMetaObject::invokeMethod(this, &FolderQueue::HandleOutcomes, Qt::QueuedConnection);
    }
}

// Waits while another program holds the folder; false when the end of the
// program gives up waiting.
bool FolderQueue::AwaitFreeFolder()
{
    const Clock::time_point since = Clock::now();
    bool held = false;
    while (history::LockedElsewhere(folder_)) {
        std::unique_lock lock(mutex_);
        if (!held && Clock::now() - since >= BriefHold) {
            // The local flag announces a hold once, and FolderFree only follows a hold that was
            // announced.
            held = held_ = true;
            settled_.notify_all();
            QMetaObject::invokeMethod(this, [this] { emit FolderHeld(); }, Qt::QueuedConnection);
        }
        if (wake_.wait_for(lock, Pause, [this] { return givenUp_; }))
            return false;
    }
    if (held) {
        const std::lock_guard lock(mutex_);
        held_ = false;
        QMetaObject::invokeMethod(this, [this] { emit FolderFree(); }, Qt::QueuedConnection);
    }
    return true;
}

void FolderQueue::HandleOutcomes()
{
    std::vector<Outcome> outcomes;
    {
        const std::lock_guard lock(mutex_);
        outcomes.swap(outcomes_);
    }
    // Run without the mutex, so an outcome may itself call Do or Busy without a deadlock.
    for (const Outcome& outcome : outcomes)
        outcome();
}

} // namespace controller
