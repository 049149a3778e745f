#include "surface_image.h"

#include <QtEndian>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "TColor words are read as RGBX bytes");

QImage SurfaceView(const Surface& surface)
{
    return QImage(reinterpret_cast<const uchar*>(surface.Bits()), Surface::Width, Surface::Height,
                  Surface::Width * static_cast<qsizetype>(sizeof(TColor)), QImage::Format_RGBX8888);
}

// The usual screen density, 96 dots per inch. Left alone, Qt would take it
// from the screen in a program with a display and from a fixed default in
// one without, and the window's files would differ from the renderer's.
constexpr int DotsPerMeter = 3780;

QImage SurfaceRgbCopy(const Surface& surface)
{
    QImage copy = SurfaceView(surface).convertToFormat(QImage::Format_RGB888);
    copy.setDotsPerMeterX(DotsPerMeter);
    copy.setDotsPerMeterY(DotsPerMeter);
    return copy;
}
