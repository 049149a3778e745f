#pragma once

#include "generator/drawing_run.h"
#include "generator/surface.h"

namespace controller {

// What the controller needs of the window that shows its pictures: the
// drawing surface and its way to the screen, and the options the user ticked.
// Its words are the drawing run's own (generator::DrawingHost), for the
// same things.
class PictureView
{
public:
    virtual ~PictureView() = default;

    // Makes the window visible, if it is not yet, and returns once it is on
    // the screen or will not come.
    virtual void ShowMainWindow() = 0;
    // Whether the window is still open: a closed one abandons the run.
    virtual bool WindowOpen() const = 0;
    // The surface, sized for pictures at this scale.
    virtual generator::Surface& Canvas(generator::PictureScale scale) = 0;
    // Puts the whole surface on the screen before returning.
    virtual void RepaintNow() = 0;
    // The options the user ticked for a new picture. A run reads its own
    // options through generator::DrawingHost::Options, which are these for
    // a new picture only.
    virtual generator::RunOptions TickedOptions() const = 0;
};

} // namespace controller
