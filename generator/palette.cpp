#include "generator/palette.h"

namespace generator {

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

// The ring is computed once and then copied entry by entry through a plain
// pointer: a compiler counts every statement and call of a constant
// evaluation against a limit (Clang's default is about a million steps), and
// computing each of the table's entries afresh would exceed it.
constexpr std::array<TColor, PaletteSize> WrittenOut()
{
    std::array<TColor, PaletteSize> table{};
    TColor* const entries = table.data();
    for (int segment = 0; segment < 5; ++segment)
        for (int j = 0; j < SegmentLength; ++j)
            entries[segment * SegmentLength + j] = RingColour(segment, static_cast<TColor>(j));
    for (int index = PaletteRingSize; index < PaletteSize; ++index)
        entries[index] = entries[index - PaletteRingSize];
    return table;
}

} // namespace

constinit const std::array<TColor, PaletteSize> Palette = WrittenOut();

} // namespace generator
