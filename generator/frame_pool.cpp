/*
 * Traces frames on helper threads while the calling thread plots them in order. Frames are handed
 * over in runs of consecutive frames through a ring of slots, and each slot's turn number says
 * whose it is: 2 * run while it is free for tracing that run, 2 * run + 1 once the run is ready to
 * plot. Run publishes a job under the mutex, plots, and returns only after the helpers are done
 * with it. Exceptions from either callback are kept and rethrown on the calling thread.
 */
#include "generator/frame_pool.h"

namespace generator {

namespace {

// Runs of frames in flight for each helper: enough that no helper waits for
// a free buffer while the caller plots, few enough to stay in the caches.
constexpr int SlotsPerHelper = 2;
// Marks every slot when a job stops, so that whoever waits on one wakes.
constexpr int Stopped = -1;
// About 50 microseconds of looking before a thread sleeps on a slot.
constexpr int SpinsBeforeSleep = 2000;

void PauseWhileSpinning()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    __asm__ volatile("yield");
#endif
}

} // namespace

// Without helpers threads_ stays empty, which sends Run to RunAlone.
FramePool::FramePool(int helpers)
{
    if (helpers <= 0)
        return;
    // Three helpers get 2 * (3 + 1) = 8 slots, the extra pair allowing for the calling thread.
    for (int slot = 0; slot < SlotsPerHelper * (helpers + 1); ++slot) {
        slots_.push_back(std::make_unique<Slot>());
        slots_.back()->frames.resize(FramesPerRun);
    }
    for (int helper = 0; helper < helpers; ++helper)
        threads_.emplace_back([this] { Serve(); });
}

FramePool::~FramePool()
{
    {
        // Set under the mutex so that a helper cannot miss it between testing its wait condition
        // and falling asleep.
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void FramePool::Run(int count, const Trace& trace, const Plot& plot)
{
    if (threads_.empty()) {
        RunAlone(count, trace, plot);
        return;
    }
    const int slotCount = static_cast<int>(slots_.size());
    // Every job starts the numbering afresh, since a stopped job leaves the turns in no useful
    // order. This comes before the job is published, while no helper is using the slots.
    for (int slot = 0; slot < slotCount; ++slot)
        slots_[static_cast<std::size_t>(slot)]->turn.store(2 * slot);
    Job job;
    job.count = count;
    job.trace = &trace;
    {
        const std::lock_guard lock(mutex_);
        job_ = &job;
        ++generation_;
        busy_ = Helpers();
    }
    wake_.notify_all();

    std::exception_ptr plotFailure;
    try {
        for (int run = 0; RunStart(run) < count; ++run) {
            Slot& slot = *slots_[static_cast<std::size_t>(run % slotCount)];
            // Waiting for the runs in ascending order keeps the plotting in frame order, whichever
            // helper finishes first.
            if (!AwaitTurn(slot, 2 * run + 1, job))
                break;
            for (int frame = RunStart(run); frame < RunEnd(run, count); ++frame)
                plot(frame, slot.frames[static_cast<std::size_t>(frame - RunStart(run))]);
            // Frees the slot for the run that uses it next. With 8 slots, slot 3 goes from 6 to 7
            // while run 3 is traced, then to 22 = 2 * 11 for run 11.
            slot.turn.store(2 * (run + slotCount));
            slot.turn.notify_all();
        }
    } catch (...) {
        plotFailure = std::current_exception();
        Stop(job);
    }
    {
        // The job lives on this stack frame and the helpers hold a pointer to it, so leaving
        // before busy_ is 0 would pull it from under them, even after a failure.
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;
    }
    if (plotFailure)
        std::rethrow_exception(plotFailure);
    // Read without failureMutex because the helpers have finished with the job. A plotting failure
    // takes precedence over this one.
    if (job.failure)
        std::rethrow_exception(job.failure);
}

void FramePool::RunAlone(int count, const Trace& trace, const Plot& plot)
{
    for (int frame = 0; frame < count; ++frame) {
        // Clearing a vector keeps its capacity, so later frames reuse the memory.
        alone_.Clear();
        trace(frame, alone_);
        plot(frame, alone_);
    }
}

void FramePool::Serve()
{
    std::uint64_t seen = 0;
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            // Comparing generations rather than testing job_ lets a helper take each job once and
            // sleep through the rest of it.
            wake_.wait(lock, [&] { return closing_ || generation_ != seen; });
            if (closing_)
                return;
            seen = generation_;
            job = job_;
        }
        TraceFrames(*job);
        {
            const std::lock_guard lock(mutex_);
            if (--busy_ == 0)
                idle_.notify_all();
        }
    }
}

void FramePool::TraceFrames(Job& job)
{
    const int slotCount = static_cast<int>(slots_.size());
    for (;;) {
        // The atomic increment gives each run to a single helper, so faster helpers simply take
        // more runs.
        const int run = job.nextRun.fetch_add(1);
        if (RunStart(run) >= job.count || job.stopped.load())
            return;
        Slot& slot = *slots_[static_cast<std::size_t>(run % slotCount)];
        // The slot may still hold the run from one lap earlier, waiting to be plotted; this keeps
        // helpers from getting more than a ring ahead.
        if (!AwaitTurn(slot, 2 * run, job))
            return;
        try {
            for (int frame = RunStart(run); frame < RunEnd(run, job.count); ++frame) {
                FramePoints& points = slot.frames[static_cast<std::size_t>(frame - RunStart(run))];
                points.Clear();
                (*job.trace)(frame, points);
            }
        } catch (...) {
            {
                const std::lock_guard lock(job.failureMutex);
                // Several helpers may fail at once; the first exception stored is the one kept.
                if (!job.failure)
                    job.failure = std::current_exception();
            }
            Stop(job);
            return;
        }
        // Published only after the whole run is traced, because from here on the calling thread
        // reads these buffers.
        slot.turn.store(2 * run + 1);
        slot.turn.notify_all();
    }
}

bool FramePool::AwaitTurn(Slot& slot, int turn, const Job& job)
{
    // Runs are handed over every few tens of microseconds, and a thread put
    // to sleep takes about as long again to wake: watch the slot a while
    // before sleeping on it.
    for (int look = 0; look < SpinsBeforeSleep; ++look) {
        // The acquire load pairs with the store that passed the slot on, making the frames written
        // before it visible here.
        if (slot.turn.load(std::memory_order_acquire) == turn)
            return !job.stopped.load();
        PauseWhileSpinning();
    }
    for (;;) {
        if (job.stopped.load())
            return false;
        const int current = slot.turn.load();
        if (current == turn)
            return true;
        slot.turn.wait(current);
    }
}

void FramePool::Stop(Job& job)
{
    job.stopped.store(true);
    for (const std::unique_ptr<Slot>& slot : slots_) {
        slot->turn.store(Stopped);
        slot->turn.notify_all();
    }
}

} // namespace generator
