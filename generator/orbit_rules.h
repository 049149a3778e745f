#pragma once

#include "extended_real.h"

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

// The orbit plane on a surface of some scale: every measure that many times
// larger. The pixels a unit are exact integers, so a point's pixel comes
// from one product, rounded once to extended and then to an integer.
struct PixelGrid
{
    Extended pixelsPerUnitX;
    Extended pixelsPerUnitY;
    int originX;
    int originY;
};

constexpr PixelGrid GridAtScale(int scale)
{
    return {Extended(BasePixelsPerUnitX * scale), Extended(BasePixelsPerUnitY * scale), BaseOriginX * scale, BaseOriginY * scale};
}

} // namespace orbit_rules
