#include "render/fine_seeds.h"

#include "generator/seeded_random.h"
#include "generator/utc_clock.h"
#include "measures/dull_verdict.h"
#include "measures/picture_measures.h"
#include "render/seed_run.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace render {

namespace {

// Candidates are measured a round at a time, a little more than the seeds
// still wanted, since a few are dull; a round never holds more than this,
// so that a long run starts its next round soon.
constexpr std::uint32_t LargestRound = 4096;

// Whether each of the seeds first + offset ... first + offset + size - 1 is dull.
std::vector<char> DullVerdicts(std::uint32_t first, std::uint32_t offset, std::uint32_t size,
                               generator::RunOptions options, unsigned threads)
{
    std::vector<char> dull(size);
    std::atomic<std::uint32_t> next = 0;
    const auto work = [&] {
        for (std::uint32_t i = next++; i < size; i = next++) {
            generator::SeededRandom random(NthSeed(first, offset + i));
            dull[i] = measures::IsDull(measures::MeasureDrawing(random, options)) ? 1 : 0;
        }
    };
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < std::min<unsigned>(threads, size); ++i)
        helpers.emplace_back(work);
    work();
    return dull;
}

} // namespace

FineSeeds FindFineSeeds(std::uint32_t first, std::uint32_t count, generator::RunOptions options, unsigned threads)
{
    constexpr auto Day = static_cast<std::uint32_t>(generator::MillisecondsPerDay);
    FineSeeds found;
    std::uint32_t examined = 0;
    while (found.seeds.size() < count) {
        if (examined == Day)
            throw std::runtime_error("--skip-dull: the day has only " + std::to_string(found.seeds.size())
                                     + " fine pictures with these options, fewer than --count asks for");
        const auto wanted = static_cast<std::uint32_t>(count - found.seeds.size());
        const std::uint32_t round = std::min({Day - examined, LargestRound, std::max(threads, wanted + wanted / 8 + 1)});
        const std::vector<char> dull = DullVerdicts(first, examined, round, options, threads);
        for (std::uint32_t i = 0; i < round && found.seeds.size() < count; ++i) {
            if (dull[i])
                ++found.skipped;
            else
                found.seeds.push_back(NthSeed(first, examined + i));
        }
        examined += round;
    }
    return found;
}

} // namespace render
