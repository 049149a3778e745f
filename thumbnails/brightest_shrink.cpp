/*
 * Shrinks a picture by keeping one pixel of each block. BrightestOfBlocks walks the whole blocks
 * and has BrightestOfBlock pick a pixel by Luminance, then turns the colour into Qt's byte order.
 * The pixels must lie row after row with no gap, width to a row.
 */
#include "thumbnails/brightest_shrink.h"

using generator::TColor;

namespace thumbnails {

namespace {

// TColor is 0x00BBGGRR.
int Red(TColor colour) { return static_cast<int>(colour & 0xFF); }
// The shift comes before the mask: 0x00332211 gives green 0x22, and blue 0x33 below.
int Green(TColor colour) { return static_cast<int>(colour >> 8 & 0xFF); }
int Blue(TColor colour) { return static_cast<int>(colour >> 16 & 0xFF); }

// rowLength is the width of the whole picture in pixels, the step from one row of the block to the
// next.
TColor BrightestOfBlock(const TColor* topLeft, int rowLength)
{
    TColor brightest = topLeft[0];
    int brightestLuminance = Luminance(brightest);
    for (int row = 0; row < BlockSide; ++row) {
        const TColor* pixel = topLeft + static_cast<std::ptrdiff_t>(row) * rowLength;
        for (int column = 0; column < BlockSide; ++column) {
            const int luminance = Luminance(pixel[column]);
            if (luminance > brightestLuminance) {
                brightest = pixel[column];
                brightestLuminance = luminance;
            }
        }
    }
    return brightest;
}

} // namespace

// The weights add up to 1000, so white gives 255,000, well within an int.
int Luminance(TColor colour)
{
    return 299 * Red(colour) + 587 * Green(colour) + 114 * Blue(colour);
}

QImage BrightestOfBlocks(const TColor* pixels, int width, int height)
{
    QImage shrunk(width / BlockSide, height / BlockSide, QImage::Format_RGB32);
    for (int y = 0; y < shrunk.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shrunk.scanLine(y));
        // Skips y rows of blocks: at width 780, y = 2 starts 2 x 5 x 780 = 7800 pixels in.
        const TColor* blockRow = pixels + static_cast<std::ptrdiff_t>(y) * BlockSide * width;
        for (int x = 0; x < shrunk.width(); ++x) {
            const TColor colour = BrightestOfBlock(blockRow + x * BlockSide, width);
            line[x] = qRgb(Red(colour), Green(colour), Blue(colour));
        }
    }
    return shrunk;
}

} // namespace thumbnails
