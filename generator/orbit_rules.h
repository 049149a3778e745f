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

// The orbit plane on the surface: 480 pixels a unit across, 360 down, with
// the origin at pixel (500, 275).
inline constexpr Extended PixelsPerUnitX = 480;
inline constexpr Extended PixelsPerUnitY = 360;
inline constexpr int OriginX = 500;
inline constexpr int OriginY = 275;

} // namespace orbit_rules
