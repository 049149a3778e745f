#pragma once

#include "measures/picture_measures.h"

namespace measures {

// Below either a picture is too little to put on a screen unasked: nearly
// black, a single arc or streak, or a few sparse curves and dots. Chosen
// from the measures of 8,000 pictures (the README gives the figures): above
// them nearly every picture shows a figure, and the pictures a little below
// show a few faint curves.
inline constexpr int MinLit = 2500;
inline constexpr int MinTiles = 60;

// Whether a picture with these measures is dull.
bool IsDull(const PictureMeasures& measures);

} // namespace measures
