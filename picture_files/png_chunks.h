#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <stdexcept>

namespace picture_files {

// What is wrong with a PNG file, as the rest of a sentence that starts with
// the file's name: "is truncated: ...", "is damaged: bad CRC in chunk IHDR".
class PngFault : public std::runtime_error
{
public:
    explicit PngFault(const QString& reason) : std::runtime_error(reason.toStdString()) {}

    QString Reason() const { return QString::fromStdString(what()); }
};

// The longest text read from a chunk: a picture's parameters take a few
// hundred bytes, and a chunk that inflates without end stops here.
inline constexpr std::size_t MaxPngTextBytes = 64 * 1024;

// Walks a whole PNG file held in memory, chunk by chunk, and returns the text
// kept under the keyword in a tEXt, zTXt or iTXt chunk, if there is one.
// Throws PngFault for anything but the signature, an IHDR chunk first, chunks
// that each lie wholly inside the file with a good CRC, and an IEND chunk; for
// a keyword kept twice; and for its text when it does not inflate or is longer
// than MaxPngTextBytes. Other chunks are only checked, never unpacked, so the
// work is bounded by the file's size.
std::optional<QString> CheckedPngText(const QByteArray& file, const char* keyword);

} // namespace picture_files
