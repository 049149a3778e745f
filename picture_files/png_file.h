#pragma once

#include "generator/surface.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace picture_files {

// The PNG of a picture, as libpng encodes it: 8-bit RGB, 96 dots per inch,
// and the program's name and version and the picture's parameters in two
// tEXt chunks (see picture_metadata.h). Rows go
// unfiltered through zlib's run-length strategy: on these pictures, black
// ground and runs of one colour, that is as small as the default filters
// and compression and about five times faster. With a wallpaper's size, at
// least the surface's, the image is that large, the surface centred on black
// (rounded to the top left). Throws std::runtime_error only when memory runs
// out.
QByteArray EncodePng(const generator::Surface& surface, const QJsonObject& params, std::optional<generator::PixelSize> wallpaper = std::nullopt);

// Writes EncodePng's bytes to the file, which appears complete or not at
// all (whole_file.h). Throws std::runtime_error naming the file and the
// reason.
void WritePngFile(const generator::Surface& surface, const QString& fileName, const QJsonObject& params,
                  std::optional<generator::PixelSize> wallpaper = std::nullopt);

} // namespace picture_files
