#pragma once

#include "generator/surface.h"

namespace picture_files {

// Turns the frames of an animation, one after the other, into a file's bytes.
class FrameEncoder
{
public:
    virtual ~FrameEncoder() = default;

    // The whole picture as it stands; it shows for this long.
    virtual void AddFrame(const generator::Surface& frame, int milliseconds) = 0;
    // Writes whatever is still held back. No frame may follow.
    virtual void Finish() = 0;
};

} // namespace picture_files
