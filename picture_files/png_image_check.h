#pragma once

#include <QByteArray>

#include <cstddef>

// Decodes the image of a PNG held in memory with libpng, one row at a time
// into a single row's memory, and throws PngFault (png_chunks.h) with what
// libpng found wrong: compressed data that does not inflate, too little or
// too much of it, a header no PNG may have. Meant for a file whose chunks
// CheckedPngText has already checked. Images with more than MaxPngPixelBytes
// of rows are refused unread, so no file costs more than that much inflating.
void CheckPngImage(const QByteArray& file);

inline constexpr std::size_t MaxPngPixelBytes = 64 * 1024 * 1024;
