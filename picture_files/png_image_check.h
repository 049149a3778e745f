#pragma once

#include "generator/surface.h"

#include <QByteArray>

#include <cstddef>

namespace picture_files {

// Decodes the image of a PNG held in memory with libpng, one row at a time
// into a single row's memory, and throws PngFault (png_chunks.h) with what
// libpng found wrong: compressed data that does not inflate, too little or
// too much of it, a header no PNG may have. Meant for a file whose chunks
// CheckedPngText has already checked. An image whose header gives another
// size than `expected`, the size of the picture its parameters describe, is
// refused before any of its data is inflated, and so are images with more
// than MaxPngPixelBytes of rows: no file costs more than its own picture's
// inflating.
void CheckPngImage(const QByteArray& file, generator::PixelSize expected);

// The rows of the largest picture: 8-bit RGB at the largest scale,
// 6240 x 4400 pixels.
inline constexpr std::size_t MaxPngPixelBytes = std::size_t{generator::Surface::BaseWidth * generator::Surface::MaxScale} * 3 * (generator::Surface::BaseHeight * generator::Surface::MaxScale);

} // namespace picture_files
