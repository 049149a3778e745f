#pragma once

#include "generator/surface.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

// One frame of an animation as a viewer shows it: the whole canvas, pixels in
// the generator's 0x00BBGGRR layout so they compare with a Surface directly.
struct DecodedFrame
{
    std::vector<generator::TColor> canvas;
    int milliseconds = 0;
    // What the GIF stores of the frame; WebP leaves these empty.
    QRect area;
    int colourTableSize = 0;
    bool hasTransparency = false;
    int disposal = 0;
};

struct GifLayout
{
    bool globalColourTable = false;
    bool loopsForever = false;
};

// Decodes with giflib's DGifSlurp, composing each frame's rectangle onto
// what the frames before it left, as a viewer does. Fails the running test
// on a file giflib cannot read or of another size than a picture of scale.
GifLayout DecodeGif(const QString& fileName, const std::function<void(const DecodedFrame&)>& onFrame, generator::PictureScale scale = {});

// Decodes with libwebp's WebPAnimDecoder, which hands out whole frames.
// Fails the running test on a file libwebp cannot read or a pixel that is
// not opaque, or of another size than a picture of scale; loopsForever is
// set when the loop count is 0.
void DecodeWebp(const QString& fileName, const std::function<void(const DecodedFrame&)>& onFrame, bool& loopsForever,
                generator::PictureScale scale = {});
