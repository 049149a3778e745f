#pragma once

#include "generator/drawing_run.h"
#include "picture_files/frame_timing.h"
#include "picture/picture.h"
#include "render/seed_run.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace render {

// Everything one invocation of the renderer asks for, checked and complete
// except for the clock's seed, which is read only when rendering starts.
struct RenderRequest
{
    generator::RunOptions options;
    // A wallpaper of this size around every picture, instead of the picture
    // alone.
    std::optional<generator::PixelSize> wallpaper;
    // The seed of the first picture; empty means the clock's.
    std::optional<std::uint32_t> firstSeed;
    // A picture from these draws instead of from a seed.
    std::optional<std::vector<int>> draws;
    // The kept favourites, each with its own options, instead of a seed or
    // draws; count is then their number.
    std::vector<picture::PictureRecipe> favourites;
    // The option that listed them, for the messages about their names:
    // --favourites, --history or --screensaver-list.
    QString pictureList = QStringLiteral("--favourites");
    // Pictures for the seeds firstSeed, firstSeed + step, ...
    std::uint32_t count = 1;
    std::uint32_t step = 1;
    // Only fine pictures from firstSeed on: the dull ones are passed over.
    bool skipDull = false;
    // The seeds of the pictures when they are not firstSeed, firstSeed +
    // step, ...: the fine ones among them, once they are found.
    std::vector<std::uint32_t> seeds;
    // Where the PNG goes, with {seed} standing for each picture's seed (a
    // favourite's name, see PictureName); empty when no image is wanted.
    QString outputPattern;
    // Where the animation of the picture's growth goes, {seed} as above;
    // empty when none is wanted.
    QString animationPattern;
    int framesPerSecond = picture_files::DefaultFramesPerSecond;
    unsigned threads = 1;
    // What the pictures drawn at once may hold together (memory_fit.h).
    std::uint64_t memoryBytes = UINT64_MAX;
    bool printParams = false;
};

// A request that names neither seed, draws nor favourites starts at the
// clock's seed, read as rendering starts, as the window's first picture does.
inline void TakeTheClocksSeed(RenderRequest& request, std::uint32_t clocksSeed)
{
    if (!request.draws && !request.firstSeed && request.favourites.empty())
        request.firstSeed = clocksSeed;
}

// The seed of picture number index of a run of seeds.
inline std::uint32_t SeedOf(const RenderRequest& request, std::uint32_t index)
{
    if (!request.seeds.empty())
        return request.seeds[index];
    return NthSeed(*request.firstSeed, index, request.step);
}

// Picture number index of the request. request.firstSeed must be set unless
// the request gives draws.
inline picture::PictureRecipe PictureOf(const RenderRequest& request, std::uint32_t index)
{
    if (!request.favourites.empty())
        return request.favourites[index];
    picture::PictureRecipe recipe;
    recipe.options = request.options;
    recipe.wallpaper = request.wallpaper;
    if (request.draws)
        recipe.draws = *request.draws;
    else
        recipe.seed = SeedOf(request, index);
    return recipe;
}

} // namespace render
