/*
 * Presents a generator surface's pixels to Qt as an image that borrows them, and makes the
 * separate 24-bit copy by converting that image.
 */
#include "surface_image/surface_image.h"

#include <QtEndian>

using generator::Surface;
using generator::TColor;

namespace surface_image {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "TColor words are read as RGBX bytes");

QImage SurfaceView(const Surface& surface)
{
    // The const pointer makes the image read-only, so writing to it detaches a copy first.
    return QImage(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                  surface.Width() * static_cast<qsizetype>(sizeof(TColor)), QImage::Format_RGBX8888);
}

QImage SurfaceRgbCopy(const Surface& surface)
{
    return SurfaceView(surface).convertToFormat(QImage::Format_RGB888);
}

} // namespace surface_image
