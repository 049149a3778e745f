#pragma once

#include "generator/surface.h"

#include <QImage>

namespace thumbnails {

// A thumbnail is the picture at scale 1 shrunk by this much each way:
// 780 x 550 to 156 x 110.
inline constexpr int BlockSide = 5;
inline constexpr int ThumbnailWidth = generator::Surface::BaseWidth / BlockSide;
inline constexpr int ThumbnailHeight = generator::Surface::BaseHeight / BlockSide;

// The brightness a block is judged by: 299 R + 587 G + 114 B, the luminance
// weights in whole thousandths, so that every machine picks the same pixel.
int Luminance(generator::TColor colour);

// Each pixel of the result is the brightest pixel of its block of
// BlockSide x BlockSide, the first in reading order on a tie. An average
// would dim a one-pixel orbit on black to a 25th of its brightness; the
// brightest pixel keeps it in its own colour. Rows and columns left over
// past the last whole block are dropped. An RGB32 image.
QImage BrightestOfBlocks(const generator::TColor* pixels, int width, int height);

} // namespace thumbnails
