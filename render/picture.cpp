#include "picture.h"

#include "recording_random.h"
#include "scripted_random.h"
#include "seeded_random.h"

#include <memory>

RenderedPicture RenderPicture(const PictureSpec& spec, const RenderHost::RepaintWatcher& watcher)
{
    std::unique_ptr<RandomSource> source;
    if (spec.seed)
        source = std::make_unique<SeededRandom>(*spec.seed);
    else
        source = std::make_unique<ScriptedRandom>(spec.draws);
    RecordingRandom recording(*source);

    RenderedPicture picture;
    RenderHost host(picture.surface, spec.options, recording, watcher);
    DrawPicture(host);
    picture.draws = recording.Draws();
    picture.repaints = host.Repaints();
    return picture;
}
