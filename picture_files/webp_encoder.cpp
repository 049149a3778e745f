/*
 * Encodes surfaces one at a time into an animated WebP. AddFrame compares each surface with
 * shown_, has EncodedRectangle compress what differs and keeps the result in held_, so a frame
 * enters the mux only when a different one follows or Finish is called. shown_ must match what the
 * stored and held frames add up to, since the next rectangle is computed and blended against it.
 * Finish pushes the held frame, assembles the file and writes it; the device receives nothing
 * before that, so it is called once, after the last AddFrame.
 */
#include "picture_files/webp_encoder.h"

#include "picture_files/changed_rectangle.h"
#include "picture_files/whole_file.h"

#include "file_system/write_all.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

using generator::Surface;
using generator::TColor;

namespace picture_files {

namespace {

WebPConfig LosslessConfig()
{
    WebPConfig config;
    if (!WebPConfigInit(&config))
        throw std::runtime_error("libwebp does not match the version it was built for");
    config.lossless = 1;
    // The least effort: lossless files are exact at every effort, and
    // this one takes half the time for 4 per cent more bytes than the
    // default.
    config.quality = 0;
    return config;
}

// 0xAARRGGBB, as libwebp keeps ARGB pixels, of an opaque TColor 0x00BBGGRR.
std::uint32_t Argb(TColor colour)
{
    // Red and blue change places while green stays: 0x00332211 becomes 0xFF112233.
    return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

// The rectangle of the frame as a picture of its own in `pixels`, a pixel
// that is the same in `shown` fully transparent; all of it opaque when
// shown is null.
std::vector<std::uint8_t> EncodedRectangle(const TColor* frame, const TColor* shown, int width, const ChangedRectangle& area,
                                           std::vector<std::uint32_t>& pixels)
{
    static const WebPConfig config = LosslessConfig();
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        throw std::runtime_error("libwebp does not match the version it was built for");
    picture.use_argb = 1;
    picture.width = area.Width();
    picture.height = area.Height();
    // The buffer is only lent, and its rows are packed at the rectangle's width, so it must hold
    // at least Width() times Height() pixels.
    picture.argb = pixels.data();
    picture.argb_stride = area.Width();
    std::uint32_t* out = pixels.data();
    const auto rowBytes = static_cast<std::size_t>(area.Width()) * sizeof(TColor);
    for (int y = area.top; y < area.bottom; ++y) {
        const TColor* row = PictureRow(frame, width, y) + area.left;
        const TColor* before = shown ? PictureRow(shown, width, y) + area.left : nullptr;
        if (before && std::memcmp(row, before, rowBytes) == 0) {
            out = std::fill_n(out, area.Width(), 0u);
            continue;
        }
        for (int x = 0; x < area.Width(); ++x)
            *out++ = before && before[x] == row[x] ? 0 : Argb(row[x]);
    }
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    // Frees the encoder's output on the throw below as well as after the return has copied it into
    // the vector.
    const std::unique_ptr<WebPMemoryWriter, void (*)(WebPMemoryWriter*)> ownedWriter(&writer, WebPMemoryWriterClear);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool encoded = WebPEncode(&config, &picture);
    const WebPEncodingError error = picture.error_code;
    // Frees what the encoder may have allocated, never the pixels lent it.
    WebPPictureFree(&picture);
    if (!encoded)
        throw std::runtime_error("cannot encode a WebP frame: libwebp error " + std::to_string(error));
    return {writer.mem, writer.mem + writer.size};
}

} // namespace

WebpEncoder::WebpEncoder(QIODevice& output, int width, int height) : output_(output), width_(width), height_(height)
{
    mux_ = WebPMuxNew();
    if (!mux_)
        throw std::runtime_error("out of memory for the WebP animation");
    const WebPMuxAnimParams looping{0xFF000000u, 0};
    if (WebPMuxSetCanvasSize(mux_, width, height) != WEBP_MUX_OK || WebPMuxSetAnimationParams(mux_, &looping) != WEBP_MUX_OK) {
        // No destructor runs for an object whose constructor throws, so the mux is deleted here.
        WebPMuxDelete(mux_);
        throw std::runtime_error("cannot start the WebP animation");
    }
}

WebpEncoder::~WebpEncoder()
{
    WebPMuxDelete(mux_);
}

void WebpEncoder::AddFrame(const Surface& frame, int milliseconds)
{
    const TColor* now = frame.Bits();
    const bool first = shown_.empty();
    ChangedRectangle area = first ? ChangedRectangle{0, 0, width_, height_} : ChangedBetween(now, shown_.data(), width_, height_);
    if (area.Empty()) {
        // With 40 ms each, frames A, A, B leave A held at 80 ms when B arrives.
        held_.milliseconds += milliseconds;
        return;
    }
    // A frame's offset is stored halved.
    area.left &= ~1;
    // Clearing the lowest bit moves an edge by at most one pixel, as from 7 to 6, so the rectangle
    // only grows and still covers every change.
    area.top &= ~1;
    if (first)
        pixels_.resize(frame.PixelCount());
    // Encoding compares with the previous picture, so it comes before shown_ is updated; the older
    // frame is pushed before held_ is overwritten.
    std::vector<std::uint8_t> bitstream = EncodedRectangle(now, first ? nullptr : shown_.data(), width_, area, pixels_);
    if (!first)
        StoreHeldFrame();
    held_ = {std::move(bitstream), area.left, area.top, milliseconds, !first};
    // Outside the rectangle both pictures already agree, so copying it alone makes shown_ equal to
    // this frame.
    if (first)
        shown_.assign(now, now + frame.PixelCount());
    else
        CopyRectangle(now, shown_.data(), width_, area);
}

void WebpEncoder::StoreHeldFrame()
{
    WebPMuxFrameInfo info{};
    info.bitstream = {held_.bitstream.data(), held_.bitstream.size()};
    info.x_offset = held_.left;
    info.y_offset = held_.top;
    info.duration = held_.milliseconds;
    info.id = WEBP_CHUNK_ANMF;
    // The canvas is left as the frame made it, which the next frame's transparent pixels rely on.
    info.dispose_method = WEBP_MUX_DISPOSE_NONE;
    info.blend_method = held_.blend ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
    // The last argument makes the mux copy the bitstream, so held_ may be replaced afterwards.
    const WebPMuxError error = WebPMuxPushFrame(mux_, &info, 1);
    if (error != WEBP_MUX_OK)
        throw std::runtime_error("cannot add a WebP frame: libwebp mux error " + std::to_string(error));
}

void WebpEncoder::Finish()
{
    if (!shown_.empty())
        StoreHeldFrame();
    WebPData data;
    WebPDataInit(&data);
    const std::unique_ptr<WebPData, void (*)(WebPData*)> owned(&data, WebPDataClear);
    if (WebPMuxAssemble(mux_, &data) != WEBP_MUX_OK)
        throw std::runtime_error("cannot assemble the WebP animation");
    if (!file_system::WriteAll(output_, QByteArrayView(data.bytes, static_cast<qsizetype>(data.size))))
        throw std::runtime_error("cannot write the WebP animation: " + output_.errorString().toStdString());
}

} // namespace picture_files
