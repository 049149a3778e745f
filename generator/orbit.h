#pragma once

#include "generator/extended_real.h"
#include "generator/frame_points.h"
#include "generator/orbit_rules.h"

namespace generator {

// The coefficients of z -> z': x' = (K4 x - K1 y)(K3 x + y) + cx,
// y' = 2 K2 x y + cy. All ones give z^2 + c.
struct MapShape
{
    Extended k1 = 1;
    Extended k2 = 1;
    Extended k3 = 1;
    Extended k4 = 1;
};

// Follows the orbit of c for at most lastStep + 1 steps and adds the pixel of
// every new point on the grid to points, in order. The orbit ends when it escapes
// (|z|^2 >= 3) or when more than three steps in all have landed exactly on
// one of the frame's recent points.
void TraceOrbit(FramePoints& points, const MapShape& shape, Extended cx, Extended cy, int lastStep, const orbit_rules::PixelGrid& grid);

} // namespace generator
