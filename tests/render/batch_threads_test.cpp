#include "render/batch_render.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using render::RenderBatch;
using render::RenderRequest;

namespace {

// The threads of this process, as the kernel counts them.
int ThreadsNow()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "Threads:") {
            int threads = 0;
            status >> threads;
            return threads;
        }
    }
    return -1;
}

struct ThreadsCase
{
    unsigned threads;
    std::uint32_t count;
    int moreThreadsWhileDrawing;
};

// The parameters line of each picture is handed out while its worker, and
// the pool tracing its frames, are still there to be counted.
TEST(BatchThreads, BoundAllThreadsAndOneStartsNone)
{
    const ThreadsCase cases[] = {
        {1, 1, 0}, // no thread at all
        {1, 3, 0},
        {4, 1, 3}, // one picture: three helpers trace its frames
        {4, 2, 3}, // two pictures at once, one helper each
        {4, 4, 3}, // four pictures at once, no helpers
    };
    for (const ThreadsCase& threadsCase : cases) {
        RenderRequest request;
        request.firstSeed = 1000;
        request.count = threadsCase.count;
        request.threads = threadsCase.threads;
        request.printParams = true;
        const int before = ThreadsNow();
        int most = before;
        RenderBatch(request, [&](const QByteArray&) { most = std::max(most, ThreadsNow()); }, nullptr);
        EXPECT_LE(most - before, threadsCase.moreThreadsWhileDrawing) << threadsCase.threads << " threads, " << threadsCase.count << " pictures";
        if (threadsCase.count == 1) {
            EXPECT_EQ(most - before, threadsCase.moreThreadsWhileDrawing) << threadsCase.threads << " threads, one picture";
        }
        EXPECT_EQ(ThreadsNow(), before);
    }
}

} // namespace
