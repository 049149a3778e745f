#pragma once

#include <QByteArrayView>

#include <cstddef>

namespace picture_files {

// Whether the image data of a PNG held in memory (its IDAT chunks, joined)
// inflates to more than `bytes`. Stops inflating as soon as it has, so a
// stream that would inflate to gigabytes costs no more than `bytes` of
// work. Data that does not inflate, or ends early, does not count as more:
// judging it is libpng's business. Meant for a file whose chunks
// CheckedPngText (png_chunks.h) has already checked.
bool ImageDataInflatesPast(QByteArrayView file, std::size_t bytes) noexcept;

} // namespace picture_files
