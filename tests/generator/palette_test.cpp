/*
 * Checks the colour table by value: the ends of its legs, each step within a leg, and the
 * repetition of the ring along the whole table. A ring is five legs of 256 entries, 1280 in all,
 * and ChannelsOf splits an entry so that each channel can be compared with a formula.
 */
#include "generator/palette.h"

#include <gtest/gtest.h>

using generator::Palette;
using generator::PaletteRingSize;
using generator::PaletteSize;
using generator::TColor;

namespace {

struct Channels
{
    int red, green, blue;
};

// Red is the lowest byte and blue the third: 0xC80037 gives red 55, green 0, blue 200.
Channels ChannelsOf(TColor colour)
{
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF), static_cast<int>((colour >> 16) & 0xFF)};
}

TEST(PaletteTable, EdgeEntriesHoldTheirColours)
{
    // Neighbouring legs meet in the same colour, so 255 and 256 are equal. Entry 18999 lies inside
    // a later copy: 18999 - 14 * 1280 = 1079, step 55 of the fifth leg, hence red 55 and blue 200.
    const struct
    {
        int index;
        TColor colour;
    } cases[] = {
        {0, 0x0000FF},     {255, 0x00FFFF},  {256, 0x00FFFF},  {511, 0x00FF00},  {512, 0x00FF00},
        {767, 0xFFFF00},   {768, 0xFFFF00},  {1023, 0xFF0000}, {1024, 0xFF0000}, {1279, 0x0000FF},
        {1280, 0x0000FF},  {18999, 0xC80037}, {PaletteSize - 1, 0x0000FF},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Palette[entry.index], entry.colour) << "index " << entry.index;
}

// Each leg holds one channel at 255 (the last fades blue into red), and the
// moving channel steps by one per entry.
TEST(PaletteTable, RingLegsRunThroughTheHues)
{
    for (int j = 0; j < 256; ++j) {
        const Channels expected[] = {{255, j, 0}, {255 - j, 255, 0}, {0, 255, j}, {0, 255 - j, 255}, {j, 0, 255 - j}};
        for (int segment = 0; segment < 5; ++segment) {
            const Channels actual = ChannelsOf(Palette[segment * 256 + j]);
            EXPECT_EQ(actual.red, expected[segment].red) << "segment " << segment << " step " << j;
            EXPECT_EQ(actual.green, expected[segment].green) << "segment " << segment << " step " << j;
            EXPECT_EQ(actual.blue, expected[segment].blue) << "segment " << segment << " step " << j;
        }
    }
}

TEST(PaletteTable, EveryCopyRepeatsTheRing)
{
    // Comparing each entry with the one a ring later is enough: equality passes from copy to copy,
    // even into a last copy that is cut short.
    for (int i = 0; i + PaletteRingSize < PaletteSize; ++i)
        ASSERT_EQ(Palette[i], Palette[i + PaletteRingSize]) << "index " << i;
    for (TColor colour : Palette)
        ASSERT_EQ(colour & 0xFF000000u, 0u);
}

} // namespace
