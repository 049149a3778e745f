#pragma once

#include "picture_files/frame_encoder.h"

#include <QIODevice>

#include <vector>

struct GifFileType;

namespace picture_files {

// Writes frames as an endlessly looping GIF through giflib. The first frame
// is the whole picture; every later one holds only the rectangle that
// changed since the frame before, with a colour table of just the colours
// that changed and a transparent entry for the pixels inside the rectangle
// that did not. Frames are never disposed, so each one builds on what is
// shown. Throws std::runtime_error when giflib or the device fails, or when a
// frame changes to more colours than a GIF frame holds.
class GifEncoder final : public FrameEncoder
{
public:
    // Frames of width x height pixels.
    GifEncoder(QIODevice& output, int width, int height);
    ~GifEncoder() override;
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // GIF counts time in hundredths of a second: milliseconds must be a
    // multiple of 10.
    void AddFrame(const generator::Surface& frame, int milliseconds) override;
    void Finish() override;

private:
    int width_;
    int height_;
    GifFileType* gif_ = nullptr;
    // What a viewer shows after the frames so far; empty before the first.
    std::vector<generator::TColor> shown_;
    // The frame being written as colour table entries, kept from frame to
    // frame.
    std::vector<unsigned char> entries_;
};

} // namespace picture_files
