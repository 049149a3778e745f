#include "palette.h"

namespace {

constexpr int SegmentLength = 256;

// The five legs of the ring; each ends on the colour the next begins with.
constexpr TColor RingColour(int segment, TColor j)
{
    switch (segment) {
    case 0: return j * 256 + 255;               // red -> yellow
    case 1: return 0xFFFF - j;                  // yellow -> green
    case 2: return j * 65536 + 0xFF00;          // green -> cyan
    case 3: return 0xFFFF00 - j * 256;          // cyan -> blue
    default: return (255 - j) * 65536 + j;      // blue -> red, through dark purple
    }
}

constexpr std::array<TColor, PaletteSize> WrittenOut()
{
    std::array<TColor, PaletteSize> table{};
    int index = 0;
    for (int copy = 0; copy < PaletteCopies; ++copy)
        for (int segment = 0; segment < 5; ++segment)
            for (int j = 0; j < SegmentLength; ++j)
                table[static_cast<std::size_t>(index++)] = RingColour(segment, static_cast<TColor>(j));
    return table;
}

} // namespace

constinit const std::array<TColor, PaletteSize> Palette = WrittenOut();
