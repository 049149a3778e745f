#pragma once

#include "picture_files/frame_encoder.h"

#include <QIODevice>

#include <cstdint>
#include <vector>

struct WebPMux;

namespace picture_files {

// Writes frames as an endlessly looping lossless WebP. The first frame is
// the whole picture; every later one holds only the rectangle that changed
// since the frame before, its unchanged pixels transparent, blended onto
// what is shown, so every colour is stored exactly and the work of a frame
// follows what it changed, not the picture's size. A frame identical to the
// one before lengthens that one instead of being stored. The file is
// assembled in memory and written by Finish. Throws std::runtime_error when
// libwebp or the device fails.
class WebpEncoder final : public FrameEncoder
{
public:
    // Frames of width x height pixels.
    WebpEncoder(QIODevice& output, int width, int height);
    ~WebpEncoder() override;
    WebpEncoder(const WebpEncoder&) = delete;
    WebpEncoder& operator=(const WebpEncoder&) = delete;

    void AddFrame(const generator::Surface& frame, int milliseconds) override;
    void Finish() override;

private:
    // The latest frame, encoded, held back while a repaint that changes
    // nothing may still lengthen it.
    struct HeldFrame
    {
        std::vector<std::uint8_t> bitstream;
        int left = 0;
        int top = 0;
        int milliseconds = 0;
        bool blend = false;
    };

    void StoreHeldFrame();

    QIODevice& output_;
    int width_;
    int height_;
    WebPMux* mux_ = nullptr;
    // What a viewer shows after the frames so far; empty before the first.
    std::vector<generator::TColor> shown_;
    HeldFrame held_;
    // The rectangle being encoded, kept from frame to frame.
    std::vector<std::uint32_t> pixels_;
};

} // namespace picture_files
