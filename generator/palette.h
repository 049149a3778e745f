#pragma once

#include <array>
#include <cstdint>

namespace generator {

// A colour laid out as 0x00BBGGRR: red in the low byte, blue in the third.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;

inline constexpr int PaletteRingSize = 1280;
inline constexpr int PaletteCopies = 101;
inline constexpr int PaletteSize = PaletteRingSize * PaletteCopies;

// The hue ring red -> yellow -> green -> cyan -> blue -> red, written out
// PaletteCopies times in a row. Every run reads the same entries, so the table
// is made once, when the program is compiled, and pictures drawn on any
// number of threads share it.
extern const std::array<TColor, PaletteSize> Palette;

} // namespace generator
