#include "measures/picture_measures.h"

#include "generator/offscreen_host.h"
#include "measures/fixed_log2.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace measures {

namespace {

constexpr int Width = generator::Surface::BaseWidth;
constexpr int Height = generator::Surface::BaseHeight;

// Boxes of 2, 4, ... 64 pixels: 2^1 to 2^6.
constexpr int BoxLevels = 6;

// floor(a / d) for 0 <= a < 4096 and 1 <= d <= 255 as a product and a shift:
// with r = ceil(2^24 / d) = (2^24 + e) / d, e < d, a * r / 2^24 exceeds a / d
// by a * e / (d * 2^24), less than 1 / d since a * e < 2^24, so it never
// reaches the next whole number. A division per lit pixel would cost more
// than the rest of the measures.
constexpr std::array<std::uint32_t, 256> Reciprocals()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t d = 1; d < 256; ++d)
        table[d] = ((std::uint32_t{1} << 24) + d - 1) / d;
    return table;
}
constexpr std::array<std::uint32_t, 256> Reciprocal = Reciprocals();

// The bin of the colour's hue, 10 degrees each, bin 0 from red (0 degrees)
// up to 10 degrees. The hue is the usual hexagonal one, six bins to each of
// the hexagon's 60-degree sides. Greys, which have no hue, go to bin 0; the
// palette has none.
int HueBin(generator::TColor colour)
{
    const int red = static_cast<int>(colour & 0xFFu);
    const int green = static_cast<int>((colour >> 8) & 0xFFu);
    const int blue = static_cast<int>((colour >> 16) & 0xFFu);
    const int high = std::max({red, green, blue});
    const int low = std::min({red, green, blue});
    const int spread = high - low;
    if (spread == 0)
        return 0;
    // The side of the hexagon centred on the largest channel: its hue is
    // centre + 60 * difference / spread, difference in [-spread, spread].
    int centre = 0;
    int difference = 0;
    if (high == red) {
        centre = 0;
        difference = green - blue;
    } else if (high == green) {
        centre = 12;
        difference = blue - red;
    } else {
        centre = 24;
        difference = red - green;
    }
    // floor(6 * difference / spread), kept non-negative for the shift.
    const auto shifted = static_cast<std::uint32_t>(6 * (difference + spread));
    const int offset = static_cast<int>((shifted * Reciprocal[static_cast<std::size_t>(spread)]) >> 24) - 6;
    return (centre + offset + HueBins) % HueBins;
}

// The bin of black, which has no hue and is not counted.
constexpr std::size_t NoHue = HueBins;

// Neighbouring lit pixels mostly come from the same orbit and share their
// colour: the last bins found, by colour, spare most of the hue arithmetic.
class HueCache
{
public:
    int Bin(generator::TColor colour)
    {
        Entry& entry = entries_[(colour * 0x9E3779B1u) >> 24];
        if (entry.colour != colour) {
            entry.colour = colour;
            entry.bin = colour == generator::clBlack ? static_cast<int>(NoHue) : HueBin(colour);
        }
        return entry.bin;
    }

private:
    struct Entry
    {
        generator::TColor colour = generator::clBlack;
        int bin = static_cast<int>(NoHue);
    };
    std::array<Entry, 256> entries_{};
};

// The tiles holding a lit pixel, from the boxes of 2 x 2 pixels: a tile is
// 10 x 11 of them.
int OccupiedTiles(const std::vector<std::uint8_t>& boxes)
{
    constexpr int Columns = Width / 2;
    constexpr int Rows = Height / 2;
    constexpr int BoxesAcross = TileWidth / 2;
    constexpr int BoxesDown = TileHeight / 2;
    std::array<std::uint8_t, TileColumns * TileRows> tiles{};
    for (int y = 0; y < Rows; ++y) {
        const std::uint8_t* boxRow = boxes.data() + static_cast<std::size_t>(y * Columns);
        std::uint8_t* tileRow = tiles.data() + static_cast<std::size_t>((y / BoxesDown) * TileColumns);
        for (int tile = 0; tile < TileColumns; ++tile) {
            std::uint8_t any = 0;
            for (int x = 0; x < BoxesAcross; ++x)
                any |= boxRow[tile * BoxesAcross + x];
            tileRow[tile] |= any;
        }
    }
    int count = 0;
    for (const std::uint8_t tile : tiles)
        count += tile;
    return count;
}

// Boxes of the next size up: each holds the 2 x 2 boxes below it.
std::vector<std::uint8_t> Coarser(const std::vector<std::uint8_t>& boxes, int& columns, int& rows)
{
    const int coarseColumns = (columns + 1) / 2;
    const int coarseRows = (rows + 1) / 2;
    std::vector<std::uint8_t> coarse(static_cast<std::size_t>(coarseColumns * coarseRows));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            coarse[static_cast<std::size_t>((y / 2) * coarseColumns + x / 2)] |= boxes[static_cast<std::size_t>(y * columns + x)];
    columns = coarseColumns;
    rows = coarseRows;
    return coarse;
}

int Occupied(const std::vector<std::uint8_t>& boxes)
{
    int count = 0;
    for (const std::uint8_t box : boxes)
        count += box;
    return count;
}

// round(numerator / denominator) for non-negative operands.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    return (2 * numerator + denominator) / (2 * denominator);
}

// The least-squares slope of log2 N(s) against log2(1/s) over s = 2^1 ... 2^6,
// with the abscissae 1 ... 6 and their mean 3.5: the slope is
// sum (3.5 - k) log2 N_k / 17.5 = sum (7 - 2k) log2 N_k / 35.
int DimensionMilli(const std::array<int, BoxLevels>& occupied)
{
    if (occupied[0] == 0)
        return 0;
    std::int64_t weighted = 0;
    for (int k = 1; k <= BoxLevels; ++k)
        weighted += (7 - 2 * k) * FixedLog2(static_cast<std::uint32_t>(occupied[static_cast<std::size_t>(k - 1)]));
    // Fewer boxes at every larger size: the sum cannot be negative.
    return static_cast<int>(RoundedQuotient(1000 * weighted, 35 * Log2One));
}

// H = log2 n - (1/n) sum c log2 c over the bins' counts c, n their sum.
int EntropyMilli(const std::array<int, HueBins + 1>& counts, int lit)
{
    if (lit == 0)
        return 0;
    std::int64_t spread = std::int64_t{lit} * FixedLog2(static_cast<std::uint32_t>(lit));
    for (const int count : counts)
        if (count > 0)
            spread -= std::int64_t{count} * FixedLog2(static_cast<std::uint32_t>(count));
    return static_cast<int>(RoundedQuotient(1000 * spread, std::int64_t{lit} * Log2One));
}

} // namespace

PictureMeasures MeasureSurface(const generator::Surface& surface)
{
    if (surface.Width() != Width || surface.Height() != Height)
        throw std::invalid_argument("pictures are measured at scale 1, 780 x 550 pixels");

    // The boxes of 2 x 2 pixels first, two rows of pixels at a time; the
    // tiles and the larger boxes are made of them, and only the pixels of
    // lit boxes need a second look for their hue. Most pixels are black,
    // and a branch on each would be mispredicted wherever lit ones cluster.
    int columns = Width / 2;
    int rows = Height / 2;
    std::vector<std::uint8_t> boxes(static_cast<std::size_t>(columns * rows));
    // The black pixels of lit boxes land in a bin of their own, which spares
    // a mispredicted branch on each.
    std::array<int, HueBins + 1> hues{};
    HueCache hueCache;
    PictureMeasures measures;
    for (int y = 0; y < rows; ++y) {
        const generator::TColor* top = surface.Row(2 * y);
        const generator::TColor* bottom = surface.Row(2 * y + 1);
        std::uint8_t* boxRow = boxes.data() + static_cast<std::size_t>(y * columns);
        for (int x = 0; x < columns; ++x)
            boxRow[x] = static_cast<std::uint8_t>((top[2 * x] | top[2 * x + 1] | bottom[2 * x] | bottom[2 * x + 1]) != generator::clBlack);
        for (int x = 0; x < columns; ++x) {
            if (!boxRow[x])
                continue;
            for (const generator::TColor colour : {top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]})
                ++hues[static_cast<std::size_t>(hueCache.Bin(colour))];
        }
    }
    hues[NoHue] = 0;
    for (const int count : hues)
        measures.lit += count;
    measures.tiles = OccupiedTiles(boxes);

    std::array<int, BoxLevels> occupied{};
    occupied[0] = Occupied(boxes);
    for (std::size_t level = 1; level < BoxLevels; ++level) {
        boxes = Coarser(boxes, columns, rows);
        occupied[level] = Occupied(boxes);
    }
    measures.dimensionMilli = DimensionMilli(occupied);
    measures.hueEntropyMilli = EntropyMilli(hues, measures.lit);
    return measures;
}

PictureMeasures MeasureDrawing(generator::RandomSource& random, generator::RunOptions options)
{
    options.scale = generator::PictureScale{};
    generator::OffscreenHost host(random, options);
    generator::DrawPicture(host);
    return MeasureSurface(host.Picture());
}

std::string MilliText(int milli)
{
    const std::string sign = milli < 0 ? "-" : "";
    const int magnitude = milli < 0 ? -milli : milli;
    std::string fraction = std::to_string(magnitude % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return sign + std::to_string(magnitude / 1000) + "." + fraction;
}

} // namespace measures
