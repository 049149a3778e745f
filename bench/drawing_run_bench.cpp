// Points per second of DrawPicture against the literal drawing run, on the
// same pictures: one core, and one picture on every core.
#include "reference/literal_drawing_run.h"
#include "generator/offscreen_host.h"
#include "generator/scripted_random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

using generator::DrawPicture;
using generator::DrawingHost;
using generator::FramePool;
using generator::OffscreenHost;
using generator::RunOptions;
using generator::ScriptedRandom;
using reference::DrawPictureLiterally;

namespace {

// A horizontal and a vertical sweep, default and with random coefficients.
const std::vector<std::vector<int>> DefaultPictures = {{4711, 1, 1, 40, 160}, {815, 0, 0, 20, 90}};
// Nine draws a picture instead of five: the runs whose first option is true take these, the others
// the shorter lists.
const std::vector<std::vector<int>> ExtraPictures = {{4711, 12, 3, 20, 7, 1, 0, 40, 160}, {815, 24, 0, 16, 9, 0, 1, 20, 90}};
// The draws of seed 4242 intensified, the picture bench/render_process.sh
// renders as a whole process.
const std::vector<std::vector<int>> Seed4242 = {{8410, 0, 0, 139, 41}};

// Both implementations go through this one loop, so host, pictures and counting cost them the
// same. The pointer's type also picks the DrawPicture that takes a host alone, not the one with a
// pool.
void Pictures(benchmark::State& state, void (*draw)(DrawingHost&), const std::vector<std::vector<int>>& pictures, RunOptions options)
{
    std::int64_t points = 0;
    for (auto _ : state) {
        for (const auto& draws : pictures) {
            // Made anew for each picture, so that every iteration replays the same draws from the
            // first; this setup is part of the measured time.
            ScriptedRandom random(draws);
            OffscreenHost host(random, options);
            draw(host);
            points += host.Picture().SetPixelCalls();
            // Counts as a use of the pixels, so that the optimizer cannot drop the drawing.
            benchmark::DoNotOptimize(host.Picture().Bits());
        }
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}

// The same pictures with their frames traced on every core but this one,
// while this one plots them.
void PicturesOnAllCores(benchmark::State& state, const std::vector<std::vector<int>>& pictures, RunOptions options)
{
    // hardware_concurrency may answer 0 when it does not know; the max makes that 1 and so no
    // helpers, while 8 cores give 7. The pool is built before the loop, which keeps starting its
    // threads out of the figures.
    FramePool frames(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) - 1);
    std::int64_t points = 0;
    for (auto _ : state) {
        for (const auto& draws : pictures) {
            ScriptedRandom random(draws);
            OffscreenHost host(random, options);
            DrawPicture(host, frames);
            points += host.Picture().SetPixelCalls();
            benchmark::DoNotOptimize(host.Picture().Bits());
        }
    }
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    // The helpers and this thread, which draws along with them.
    state.counters["threads"] = frames.Helpers() + 1;
}


} // namespace

// Fast and Literal come in pairs with equal pictures and options, so the two points/s of a pair
// can be compared directly.
BENCHMARK_CAPTURE(Pictures, Fast_Default, DrawPicture, DefaultPictures, RunOptions{false, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pictures, Literal_Default, DrawPictureLiterally, DefaultPictures, RunOptions{false, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pictures, Fast_Intensified, DrawPicture, DefaultPictures, RunOptions{false, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pictures, Literal_Intensified, DrawPictureLiterally, DefaultPictures, RunOptions{false, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pictures, Fast_ExtraIntensified, DrawPicture, ExtraPictures, RunOptions{true, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pictures, Literal_ExtraIntensified, DrawPictureLiterally, ExtraPictures, RunOptions{true, true})->Unit(benchmark::kMillisecond);

// Rates are taken over this thread's CPU time by default, which leaves out the helpers' work; real
// time makes points/s the speed that a user would see.
BENCHMARK_CAPTURE(PicturesOnAllCores, Fast_Intensified_AllCores, DefaultPictures, RunOptions{false, true})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PicturesOnAllCores, Fast_ExtraIntensified_AllCores, ExtraPictures, RunOptions{true, true})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Pictures, Literal_Seed4242_Intensified, DrawPictureLiterally, Seed4242, RunOptions{false, true})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
