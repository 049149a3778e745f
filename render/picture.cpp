/*
 * Draws one picture without a window, from a seed or from given draws, and returns its surface
 * with the draws used and the number of repaints.
 */
#include "picture.h"

#include "recording_random.h"
#include "scripted_random.h"
#include "seeded_random.h"

#include <memory>

RenderedPicture RenderPicture(const PictureRecipe& recipe, const RenderHost::RepaintWatcher& watcher)
{
    std::unique_ptr<RandomSource> source;
    if (recipe.seed)
        source = std::make_unique<SeededRandom>(*recipe.seed);
    else
        source = std::make_unique<ScriptedRandom>(recipe.draws);
    // Wrapped round either source, so a seeded picture also yields its draws.
    RecordingRandom recording(*source);

    RenderedPicture picture;
    RenderHost host(picture.surface, recipe.options, recording, watcher);
    DrawPicture(host);
    picture.draws = recording.Draws();
    picture.repaints = host.Repaints();
    return picture;
}
