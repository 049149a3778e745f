#pragma once

#include "generator/frame_pool.h"
#include "generator/random_source.h"
#include "generator/surface.h"

#include <vector>

namespace generator {

// The choices a user makes for the next picture.
struct RunOptions
{
    bool extraFormula = false; // random shape coefficients instead of z^2 + c
    bool intensify = false;    // a longer sweep with deeper orbits
    // The same orbits on a surface this many times larger each way. The
    // host gives the run a surface of this scale; the run reads its options
    // only after it has wiped the surface.
    PictureScale scale = {};

    friend constexpr bool operator==(const RunOptions&, const RunOptions&) = default;
};

// What a drawing run needs from the program that hosts it.
class DrawingHost
{
public:
    virtual ~DrawingHost() = default;

    virtual void ShowMainWindow() = 0;
    // The surface, already of the picture's scale.
    virtual Surface& Canvas() = 0;
    // Puts the whole surface on the screen before returning.
    virtual void RepaintNow() = 0;
    virtual RunOptions Options() = 0;
    virtual RandomSource& Randomness() = 0;
};

// Draws one complete picture at the scale of the host's surface: wipes it,
// picks the random parameters and sweeps c along a segment,
// plotting the orbit of every frame and asking for a repaint after every even
// frame. Everything happens on the calling thread.
void DrawPicture(DrawingHost& host);

// The same picture, with the orbits of later frames traced on the pool's
// helpers while the calling thread plots earlier ones; the host sees exactly
// what the single-threaded run shows it, in the same order, all on the
// calling thread.
void DrawPicture(DrawingHost& host, FramePool& frames);

// How many times a run with these options asks for a repaint.
int RepaintCount(RunOptions options);

// The bound n of every Random(n) a run makes with these options, in the
// order it makes them.
std::vector<int> DrawBounds(RunOptions options);

} // namespace generator
