// What the measures of a picture cost, and what finding a fine picture
// costs: drawing candidates at scale 1 and measuring each until one is fine.

#include "generator/offscreen_host.h"
#include "generator/seeded_random.h"
#include "measures/dull_verdict.h"
#include "measures/picture_measures.h"
#include "render/fine_seeds.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

generator::RunOptions Options(bool extra, bool intensify)
{
    generator::RunOptions options;
    options.extraFormula = extra;
    options.intensify = intensify;
    return options;
}

generator::Surface Drawn(std::uint32_t seed, generator::RunOptions options)
{
    generator::SeededRandom random(seed);
    generator::OffscreenHost host(random, options);
    generator::DrawPicture(host);
    return std::move(host).TakePicture();
}

// Seed 1000 with each option set (4 to 14 % of the pixels lit), and a
// surface lit everywhere, the most a picture can cost.
void BM_MeasureSurface(benchmark::State& state)
{
    generator::Surface surface;
    if (state.range(0) < 4)
        surface = Drawn(1000, Options((state.range(0) & 1) != 0, (state.range(0) & 2) != 0));
    else
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                surface.SetPixel(x, y, generator::Palette[static_cast<std::size_t>(x + y) % generator::PaletteRingSize]);
    for (auto _ : state)
        benchmark::DoNotOptimize(measures::MeasureSurface(surface));
    state.SetLabel(state.range(0) == 4 ? "every pixel lit" : "seed 1000");
}
BENCHMARK(BM_MeasureSurface)->DenseRange(0, 4)->ArgNames({"options"})->Unit(benchmark::kMicrosecond);

// One candidate: drawn at scale 1 and measured.
void BM_MeasureCandidate(benchmark::State& state)
{
    const generator::RunOptions options = Options((state.range(0) & 1) != 0, (state.range(0) & 2) != 0);
    std::uint32_t seed = 43200000;
    for (auto _ : state) {
        generator::SeededRandom random(seed++);
        benchmark::DoNotOptimize(measures::IsDull(measures::MeasureDrawing(random, options)));
    }
}
BENCHMARK(BM_MeasureCandidate)->DenseRange(0, 3)->ArgNames({"options"})->Unit(benchmark::kMillisecond);

// From a black picture with --extra to the next fine one, on one thread.
void BM_FindFinePicture(benchmark::State& state)
{
    const generator::RunOptions options = Options(true, state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(render::FindFineSeeds(16588807, 1, options, 1));
}
BENCHMARK(BM_FindFinePicture)->DenseRange(0, 1)->ArgNames({"intensify"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
