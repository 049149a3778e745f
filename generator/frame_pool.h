#pragma once

#include "generator/frame_points.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace generator {

// Threads that trace the orbits of a picture's frames ahead of the thread
// that plots them. The orbits of different frames are independent; only the
// plotting must follow frame order, since later frames paint over earlier
// ones. The threads and their buffers live from picture to picture.
class FramePool
{
public:
    using Trace = std::function<void(int frame, FramePoints& points)>;
    using Plot = std::function<void(int frame, const FramePoints& points)>;

    // helpers threads besides the caller's; with none, the caller traces
    // and plots every frame itself and no thread is started.
    explicit FramePool(int helpers);
    ~FramePool();

    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;

    int Helpers() const { return static_cast<int>(threads_.size()); }

    // Traces frames 0 ... count - 1 on the helpers and plots each on the
    // calling thread, in order, as soon as it is traced. An exception from
    // plot stops the helpers and leaves Run; so does one from trace, thrown
    // again on the calling thread.
    void Run(int count, const Trace& trace, const Plot& plot);

private:
    // Buffers for a run of consecutive frames in flight, so that threads
    // meet once a run rather than once a frame, most of which take a couple
    // of microseconds. Its turn is 2 r while it waits for run r to be
    // traced into it, and 2 r + 1 while that run waits to be plotted.
    struct Slot
    {
        std::atomic<int> turn{0};
        std::vector<FramePoints> frames;
    };

    struct Job
    {
        int count = 0;
        const Trace* trace = nullptr;
        std::atomic<int> nextRun{0};
        std::atomic<bool> stopped{false};
        std::exception_ptr failure;
        std::mutex failureMutex;
    };

    void RunAlone(int count, const Trace& trace, const Plot& plot);
    void Serve();
    void TraceFrames(Job& job);
    // The frames of run `run` in a job of count frames.
    static int RunStart(int run) { return run * FramesPerRun; }
    static int RunEnd(int run, int count) { return std::min(count, (run + 1) * FramesPerRun); }

    static constexpr int FramesPerRun = 8;
    // Waits until the slot's turn is `turn`; false when the job stopped first.
    static bool AwaitTurn(Slot& slot, int turn, const Job& job);
    void Stop(Job& job);

    std::vector<std::thread> threads_;
    std::vector<std::unique_ptr<Slot>> slots_;
    FramePoints alone_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::uint64_t generation_ = 0;
    int busy_ = 0;
    bool closing_ = false;
    Job* job_ = nullptr;
};

} // namespace generator
