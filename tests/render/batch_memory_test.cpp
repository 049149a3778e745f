#include "render/batch_render.h"
#include "tests/render/large_allocations.h"
#include "render/memory_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using generator::PictureScale;
using generator::TColor;
using render::AvailableMemoryBytes;
using render::MemAvailableBytes;
using render::PictureMemoryBytes;
using render::RenderBatch;
using render::RenderRequest;

namespace {

constexpr PictureScale Scale = PictureScale::Whole(2);
constexpr std::size_t SurfaceBytes = static_cast<std::size_t>(Scale.Width()) * static_cast<std::size_t>(Scale.Height()) * sizeof(TColor);

struct MemoryCase
{
    unsigned threads;
    std::uint64_t pictures; // of memory, in PictureMemoryBytes
    int mostSurfaces;
};

// Eight pictures on eight threads hold no more surfaces at once than the
// memory given holds pictures, and never fewer than one.
TEST(BatchMemory, SurfacesAtOnceFitTheMemory)
{
    const MemoryCase cases[] = {
        {8, 3, 3},
        {8, 0, 1}, // not even one fits: one at a time all the same
        {8, 1, 1},
        {2, 100, 2}, // the threads bound it, not the memory
        {8, 100, 8},
    };
    for (const MemoryCase& memoryCase : cases) {
        RenderRequest request;
        request.options.scale = Scale;
        request.firstSeed = 1000;
        request.count = 8;
        request.threads = memoryCase.threads;
        request.memoryBytes = memoryCase.pictures * PictureMemoryBytes(Scale) + PictureMemoryBytes(Scale) / 2;
        request.printParams = true;
        LargeAllocations::Watch(SurfaceBytes);
        int lines = 0;
        RenderBatch(request, [&](const QByteArray&) { ++lines; }, nullptr);
        const int most = LargeAllocations::MostHeld();
        LargeAllocations::Watch(0);
        const std::string what = std::to_string(memoryCase.threads) + " threads, memory for " + std::to_string(memoryCase.pictures);
        EXPECT_EQ(lines, 8) << what;
        EXPECT_LE(most, memoryCase.mostSurfaces) << what;
        // Drawing at once does happen where it may, so the count sees it.
        EXPECT_GE(most, std::min(memoryCase.mostSurfaces, 2)) << what;
    }
}

struct MeminfoCase
{
    const char* name;
    const char* text;
    std::optional<std::uint64_t> bytes;
};

TEST(MemAvailable, ReadFromMeminfoText)
{
    const MeminfoCase cases[] = {
        {"kernel's", "MemTotal:       32768000 kB\nMemFree:         1000000 kB\nMemAvailable:    2048000 kB\nBuffers: 1 kB\n",
         std::uint64_t{2048000} * 1024},
        {"last line without newline", "MemFree: 1 kB\nMemAvailable: 7 kB", std::uint64_t{7} * 1024},
        {"none before kernel 3.14", "MemTotal: 100 kB\nMemFree: 50 kB\n", std::nullopt},
        {"no number", "MemAvailable:  kB\n", std::nullopt},
        {"another unit", "MemAvailable: 7 MB\n", std::nullopt},
        {"past 64 bits", "MemAvailable: 18446744073709551615 kB\n", std::nullopt},
        {"another field's name inside", "NotMemAvailable: 5 kB\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const MeminfoCase& meminfoCase : cases)
        EXPECT_EQ(MemAvailableBytes(meminfoCase.text), meminfoCase.bytes) << meminfoCase.name;
}

TEST(MemAvailable, ThisMachineHasSome)
{
    EXPECT_GT(AvailableMemoryBytes(), 0u);
}

} // namespace
