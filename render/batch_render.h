#pragma once

#include "render/render_request.h"

#include <QByteArray>

#include <functional>

namespace render {

// Renders every picture of the request on up to request.threads threads, the
// caller's included, spread over pictures first, as many at once as
// request.memoryBytes holds, and then over the frames of each picture, and
// writes each one's PNG as soon as it is drawn. Each picture's parameters
// line (JSON, newline-terminated) goes to emitLine in seed order, whichever
// thread finishes first, and only when the request asks for them.
// request.firstSeed must be set unless the request gives draws. When given,
// pictureDone hears how many pictures are done each time one is, from one
// thread at a time.
// Throws std::runtime_error for a picture that cannot be written, after the
// threads have stopped; the pictures written before it stay.
void RenderBatch(const RenderRequest& request, const std::function<void(const QByteArray&)>& emitLine,
                 const std::function<void(std::uint32_t done)>& pictureDone);

} // namespace render
