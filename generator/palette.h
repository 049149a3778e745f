#pragma once

#include <array>
#include <cstdint>

// A colour laid out as 0x00BBGGRR: red in the low byte, blue in the third.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;

inline constexpr int PaletteRingSize = 1280;
inline constexpr int PaletteCopies = 101;
inline constexpr int PaletteSize = PaletteRingSize * PaletteCopies;

// The hue ring red -> yellow -> green -> cyan -> blue -> red, written out
// PaletteCopies times in a row. Each thread has its own table, so pictures
// drawn in parallel never write to the same memory.
extern thread_local std::array<TColor, PaletteSize> Palette;

// Refills the whole table; every drawing run calls it before drawing.
void BuildPalette();
