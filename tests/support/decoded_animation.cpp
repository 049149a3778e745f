/*
 * Turns animation files back into full canvases and hands them one at a time to a callback, so
 * tests can compare frames with what the generator drew. GIF frames may cover only a rectangle, so
 * they are painted onto a canvas that lives through the whole loop; WebP frames arrive complete
 * and overwrite it. Both decoders reuse one frame object, so a callback must copy what it wants to
 * keep after it returns. Problems are reported as failures of the running test.
 */
#include "tests/support/decoded_animation.h"

#include <QFile>

#include <gif_lib.h>
#include <webp/demux.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using generator::PictureScale;
using generator::TColor;
using generator::clBlack;

namespace {

// Red goes into the lowest byte: 0x12, 0x34, 0x56 become 0x563412.
TColor Rgb(unsigned red, unsigned green, unsigned blue)
{
    return red | green << 8 | blue << 16;
}

// The loop count takes two blocks in a row: the 11-byte application name, then 3 bytes holding a 1
// and the count, low byte first. A count of 0 means for ever; a count of 3 makes the second byte 3
// and the answer false. The loop stops one block early so that the one after the name can be read.
bool IsLoopForever(const ExtensionBlock* blocks, int count)
{
    for (int i = 0; i + 1 < count; ++i) {
        if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11
            && std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0)
            return blocks[i + 1].ByteCount == 3 && blocks[i + 1].Bytes[0] == 1 && blocks[i + 1].Bytes[1] == 0
                && blocks[i + 1].Bytes[2] == 0;
    }
    return false;
}

} // namespace

GifLayout DecodeGif(const QString& fileName, const std::function<void(const DecodedFrame&)>& onFrame, PictureScale scale)
{
    const int width = scale.Width();
    const int height = scale.Height();
    int error = 0;
    // The pointer closes the file on every way out, and does nothing when opening gave null.
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(
        DGifOpenFileName(QFile::encodeName(fileName).constData(), &error), [](GifFileType* file) {
            DGifCloseFile(file, nullptr);
        });
    if (!gif) {
        ADD_FAILURE() << "giflib cannot open " << qPrintable(fileName) << ": " << GifErrorString(error);
        return {};
    }
    // Reads the whole file into memory, so frames and extension blocks can be indexed below.
    if (DGifSlurp(gif.get()) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot read " << qPrintable(fileName) << ": " << GifErrorString(gif->Error);
        return {};
    }
    EXPECT_EQ(gif->SWidth, width);
    EXPECT_EQ(gif->SHeight, height);
    GifLayout layout;
    layout.globalColourTable = gif->SColorMap != nullptr;
    // Extensions that come before an image are stored with that image, so the loop block, written
    // ahead of the first frame, is found there. A file without frames has no such entry and
    // reports no loop.
    if (gif->ImageCount > 0)
        layout.loopsForever = IsLoopForever(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount);

    DecodedFrame frame;
    // Starts black, and is not cleared between frames: a pixel that a frame leaves out keeps its
    // earlier colour.
    frame.canvas.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clBlack);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK) << "frame " << i;
        const GifImageDesc& desc = image.ImageDesc;
        // A frame's own colour table goes before the shared one. The size recorded below is 0 for
        // a frame that uses the shared table.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!map) {
            ADD_FAILURE() << "frame " << i << " has no colour table";
            return layout;
        }
        // GIF counts delays in hundredths of a second: 2 becomes 20 ms, which is 50 frames a
        // second.
        frame.milliseconds = control.DelayTime * 10;
        frame.area = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
        frame.colourTableSize = desc.ColorMap ? desc.ColorMap->ColorCount : 0;
        frame.hasTransparency = control.TransparentColor != NO_TRANSPARENT_COLOR;
        // Only passed on to the callback; the canvas is composed the same way whatever the mode.
        frame.disposal = control.DisposalMode;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(desc.Width)
                                                   + static_cast<std::size_t>(x)];
                // A transparent pixel leaves what earlier frames drew. Without transparency the
                // value is -1, which no index equals.
                if (index == control.TransparentColor)
                    continue;
                const GifColorType colour = map->Colors[index];
                // The raster's rows are as wide as the frame, the canvas's as wide as the picture.
                // With Left 10, Top 2 and a canvas 100 wide, the frame's first pixel lands at 2 *
                // 100 + 10 = 210.
                frame.canvas[static_cast<std::size_t>(desc.Top + y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(desc.Left + x)] =
                    Rgb(colour.Red, colour.Green, colour.Blue);
            }
        }
        onFrame(frame);
    }
    return layout;
}

// Returns nothing because GoogleTest's ASSERT macros leave the function with a plain return. The
// loop flag comes back through a reference instead, and keeps the caller's value if decoding stops
// before the file's information is read.
void DecodeWebp(const QString& fileName, const std::function<void(const DecodedFrame&)>& onFrame, bool& loopsForever, PictureScale scale)
{
    const int width = scale.Width();
    const int height = scale.Height();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << qPrintable(fileName);
        return;
    }
    const QByteArray bytes = file.readAll();
    // Only points into the bytes, which the decoder goes on reading; they are declared before it
    // and so outlive it.
    const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
    WebPAnimDecoderOptions options;
    ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
    options.color_mode = MODE_RGBA;
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                               WebPAnimDecoderDelete);
    ASSERT_TRUE(decoder) << "libwebp cannot read " << qPrintable(fileName);
    WebPAnimInfo info;
    ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder.get(), &info));
    EXPECT_EQ(info.canvas_width, static_cast<unsigned>(width));
    EXPECT_EQ(info.canvas_height, static_cast<unsigned>(height));
    loopsForever = info.loop_count == 0;

    DecodedFrame frame;
    frame.canvas.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    int shownUntil = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        // The decoder owns this buffer and reuses it for the next frame, so the pixels are copied
        // out and nothing is freed here.
        uint8_t* rgba = nullptr;
        int endsAt = 0;
        ASSERT_TRUE(WebPAnimDecoderGetNext(decoder.get(), &rgba, &endsAt)) << "libwebp cannot decode a frame";
        bool opaque = true;
        for (std::size_t i = 0; i < frame.canvas.size(); ++i) {
            const uint8_t* pixel = rgba + 4 * i;
            // Gathered over the whole frame, so a transparent frame gives one failure, not one for
            // each pixel.
            opaque = opaque && pixel[3] == 255;
            frame.canvas[i] = Rgb(pixel[0], pixel[1], pixel[2]);
        }
        ASSERT_TRUE(opaque) << "a frame ending at " << endsAt << " ms is not opaque";
        // The decoder gives the time at which a frame ends, counted from the start: ends at 20, 40
        // and 70 ms make frames of 20, 20 and 30 ms.
        frame.milliseconds = endsAt - shownUntil;
        shownUntil = endsAt;
        onFrame(frame);
    }
}
