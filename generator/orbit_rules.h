#pragma once

#include "generator/extended_real.h"
#include "generator/picture_scale.h"

namespace generator {

// The rules every frame's orbit follows, shared by the ways of tracing it.
namespace orbit_rules {

// Slots 0 ... 9 of the history take the recent points in turn; slot 10
// keeps c.
inline constexpr int HistorySlots = 11;
inline constexpr int RewrittenSlots = 10;
inline constexpr int FirstSlotWritten = 11 % RewrittenSlots;
inline constexpr int HitsBeforeStop = 3;

inline constexpr Extended EscapeRadiusSquared = 3;

// The orbit plane on a surface of scale 1: 480 pixels a unit across, 360
// down, with the origin at pixel (500, 275).
inline constexpr int BasePixelsPerUnitX = 480;
inline constexpr int BasePixelsPerUnitY = 360;
inline constexpr int BaseOriginX = 500;
inline constexpr int BaseOriginY = 275;

// The orbit plane on a surface of scale M / 120: every measure M / 120 times
// larger. A unit is then 480 M / 120 = 4 M pixels across and 3 M down, exact
// integers of at most 3840, far inside the significand, so a point's pixel
// comes from one product, rounded once to extended and then to an integer;
// at a whole scale N they are 480 N and 360 N. The origin is rounded down
// to a whole pixel, as the surface's sizes are.
struct PixelGrid
{
    Extended pixelsPerUnitX;
    Extended pixelsPerUnitY;
    int originX;
    int originY;
};

static_assert(BasePixelsPerUnitX % PictureScale::Denominator == 0 && BasePixelsPerUnitY % PictureScale::Denominator == 0,
              "a unit must be a whole number of pixels at every scale");

constexpr PixelGrid GridAtScale(PictureScale scale)
{
    return {Extended(scale.Scaled(BasePixelsPerUnitX)), Extended(scale.Scaled(BasePixelsPerUnitY)), scale.Scaled(BaseOriginX),
            scale.Scaled(BaseOriginY)};
}

} // namespace orbit_rules

} // namespace generator
