/*
 * Turns a recipe into a picture by running DrawPicture on an off-screen host fed by either seeded
 * or scripted draws. A recorder sits between the source and the host, so the draws come back with
 * the surface whichever source was used.
 */
#include "picture/picture.h"

#include "generator/recording_random.h"
#include "generator/scripted_random.h"
#include "generator/seeded_random.h"

#include <memory>
#include <utility>

using generator::DrawPicture;
using generator::FramePool;
using generator::OffscreenHost;
using generator::RandomSource;
using generator::RecordingRandom;
using generator::ScriptedRandom;
using generator::SeededRandom;

namespace picture {

RenderedPicture RenderPicture(const PictureRecipe& recipe, const OffscreenHost::RepaintWatcher& watcher)
{
    FramePool alone(0);
    return RenderPicture(recipe, alone, watcher);
}

RenderedPicture RenderPicture(const PictureRecipe& recipe, FramePool& frames, const OffscreenHost::RepaintWatcher& watcher)
{
    std::unique_ptr<RandomSource> source;
    if (recipe.seed)
        source = std::make_unique<SeededRandom>(*recipe.seed);
    else
        source = std::make_unique<ScriptedRandom>(recipe.draws);
    RecordingRandom recording(*source);

    OffscreenHost host(recording, recipe.options, watcher);
    DrawPicture(host, frames);
    // Read before the return, whose braces evaluate left to right and would move from the host
    // first.
    const int repaints = host.Repaints();
    return RenderedPicture{std::move(host).TakePicture(), recording.Draws(), repaints};
}

} // namespace picture
