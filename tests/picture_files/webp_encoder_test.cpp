#include "generator/surface.h"
#include "picture_files/webp_encoder.h"
#include "tests/support/case_name.h"
#include "tests/support/decoded_animation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using generator::PictureScale;
using generator::Surface;
using generator::TColor;
using picture_files::WebpEncoder;

namespace {

struct PixelChange
{
    int x, y;
    TColor colour;
};

struct WebpFrames
{
    const char* name;
    // Each frame's changes to the one before, each shown for a second.
    std::vector<std::vector<PixelChange>> frames;
    // What a viewer shows: how many of the frames given make each one.
    std::vector<int> shownFramesEach;
};

class WebpEncoderFrames : public ::testing::TestWithParam<WebpFrames> {};

// A frame holds only the rectangle that changed, at an offset WebP can
// only store even, on a surface larger than the window's; a frame that
// changes nothing lengthens the one before.
TEST_P(WebpEncoderFrames, DecodeToEveryFrameWritten)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    Surface surface(PictureScale::Whole(2));
    std::vector<std::vector<TColor>> written;
    const QString path = scratch.filePath(QStringLiteral("frames.webp"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        WebpEncoder encoder(file, surface.Width(), surface.Height());
        for (const std::vector<PixelChange>& changes : GetParam().frames) {
            for (const PixelChange& change : changes)
                surface.SetPixel(change.x, change.y, change.colour);
            encoder.AddFrame(surface, 1000);
            written.emplace_back(surface.Bits(), surface.Bits() + surface.PixelCount());
        }
        encoder.Finish();
    }
    std::vector<DecodedFrame> decoded;
    bool loopsForever = false;
    DecodeWebp(path, [&](const DecodedFrame& frame) { decoded.push_back(frame); }, loopsForever, PictureScale::Whole(2));
    EXPECT_TRUE(loopsForever);
    ASSERT_EQ(decoded.size(), GetParam().shownFramesEach.size());
    std::size_t last = 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        last += static_cast<std::size_t>(GetParam().shownFramesEach[i]);
        EXPECT_TRUE(decoded[i].canvas == written[last - 1]) << "frame " << i;
        EXPECT_EQ(decoded[i].milliseconds, 1000 * GetParam().shownFramesEach[i]) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encoder, WebpEncoderFrames,
    ::testing::Values(
        WebpFrames{"Corners", {{{0, 0, 0x0000FF}}, {{1559, 1099, 0x00FF00}}, {{0, 1099, 0xFF0000}}}, {1, 1, 1}},
        WebpFrames{"OddOffsets", {{}, {{3, 5, 0x123456}}, {{1557, 1097, 0x654321}, {777, 3, 0xABCDEF}}, {{1, 1, 0x0000FF}}}, {1, 1, 1, 1}},
        WebpFrames{"UnchangedFramesLengthenTheOneBefore", {{}, {}, {{9, 9, 0x00FF00}}, {}, {}, {{9, 9, 0}}}, {2, 3, 1}},
        WebpFrames{"BackToTheColourUnderneath", {{{100, 100, 0x00FF00}}, {{100, 100, 0}}, {{100, 100, 0x00FF00}}}, {1, 1, 1}}),
    CaseName());

} // namespace
