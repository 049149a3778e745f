#pragma once

#include "generator/drawing_run.h"
#include "generator/random_source.h"
#include "generator/surface.h"

#include <string>

namespace measures {

// How much of a picture there is, measured on its drawing at scale 1, so
// that a recipe has one set of measures whatever size it is drawn at. The
// two fractional measures are kept in thousandths: they are computed in
// integers and written with three decimals, which every build gets alike.
struct PictureMeasures
{
    // Pixels that are not black.
    int lit = 0;
    // Of the 39 x 25 tiles of 20 x 22 pixels, those that hold a lit pixel.
    int tiles = 0;
    // Box-counting dimension of the lit pixels, in thousandths.
    int dimensionMilli = 0;
    // Entropy of the lit pixels' hues over 36 bins, in thousandths of a bit.
    int hueEntropyMilli = 0;

    friend constexpr bool operator==(const PictureMeasures&, const PictureMeasures&) = default;
};

inline constexpr int TileWidth = 20;
inline constexpr int TileHeight = 22;
inline constexpr int TileColumns = generator::Surface::BaseWidth / TileWidth;
inline constexpr int TileRows = generator::Surface::BaseHeight / TileHeight;
static_assert(TileColumns * TileWidth == generator::Surface::BaseWidth && TileRows * TileHeight == generator::Surface::BaseHeight);
inline constexpr int HueBins = 36;

// The measures of a finished scale-1 surface; any other scale is refused
// with std::invalid_argument.
PictureMeasures MeasureSurface(const generator::Surface& surface);

// Draws the picture the random source and options choose at scale 1,
// whatever scale the options name, and measures it.
PictureMeasures MeasureDrawing(generator::RandomSource& random, generator::RunOptions options);

// Thousandths written as a number with three decimals: 1234 as "1.234".
std::string MilliText(int milli);

} // namespace measures
