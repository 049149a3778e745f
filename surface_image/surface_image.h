#pragma once

#include "generator/surface.h"

#include <QImage>

namespace surface_image {

// The one bridge from the generator's bitmap to Qt. TColor's 0x00BBGGRR
// word is, byte by byte in memory, red, green, blue, unused: exactly
// QImage::Format_RGBX8888, so the image shares the surface's pixels.
// It stays valid as long as the surface lives and shows every later change.
QImage SurfaceView(const generator::Surface& surface);

// A 24-bit RGB copy, as written to PNG files.
QImage SurfaceRgbCopy(const generator::Surface& surface);

} // namespace surface_image
