#pragma once

#include "picture_files/animation_format.h"
#include "picture_files/export_progress.h"
#include "picture_files/frame_timing.h"
#include "picture/picture.h"

#include <QString>

#include <atomic>
#include <stdexcept>

namespace picture_files {

struct AnimationRequest
{
    picture::PictureRecipe picture;
    AnimationFormat format = AnimationFormat::Gif;
    // One of AcceptedFramesPerSecond.
    int framesPerSecond = DefaultFramesPerSecond;
};

// Writes the growth of a picture as an animation, telling progress after each
// frame is encoded: one frame per repaint
// request of its drawing run, as a window would have shown it, the last frame
// held for HeldLastFrameMilliseconds, looping for ever. The file appears
// complete or not at all.
//
// Runs on any thread, as many at once as wanted. cancel is read before every
// frame and once more before the file is put in place; raising it from any
// thread or a signal handler ends the export with ExportCancelled. Other
// failures throw std::runtime_error naming the file and the reason, and
// std::invalid_argument, before any file is opened, for a rate outside
// AcceptedFramesPerSecond or a scale above LargestAnimationScale.
void ExportAnimation(const AnimationRequest& request, const QString& fileName, const ExportProgress& progress,
                     const std::atomic<bool>& cancel);

} // namespace picture_files
