#pragma once

#include "frame_encoder.h"

#include <QIODevice>

struct WebPAnimEncoder;

// Writes frames as an endlessly looping lossless WebP through libwebp's
// animation encoder, which keeps of each frame only what changed and stores
// every colour exactly. A frame identical to the one before lengthens that
// one instead of being stored. The file is assembled in memory and written
// by Finish. Throws std::runtime_error when libwebp or the device fails.
class WebpEncoder final : public FrameEncoder
{
public:
    // Frames of width x height pixels.
    WebpEncoder(QIODevice& output, int width, int height);
    ~WebpEncoder() override;
    WebpEncoder(const WebpEncoder&) = delete;
    WebpEncoder& operator=(const WebpEncoder&) = delete;

    void AddFrame(const Surface& frame, int milliseconds) override;
    void Finish() override;

private:
    QIODevice& output_;
    WebPAnimEncoder* encoder_ = nullptr;
    int elapsedMilliseconds_ = 0;
};
