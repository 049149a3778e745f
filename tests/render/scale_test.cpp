#include "decoded_animation.h"
#include "frame_timing.h"
#include "picture_metadata.h"
#include "picture_params.h"
#include "renderer_process.h"
#include "webp_encoder.h"

#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes of the PNG the renderer writes for these arguments.
QByteArray Rendered(const QTemporaryDir& scratch, const QStringList& arguments, const QString& name)
{
    const RendererRun run = RunRenderer(arguments + QStringList{QStringLiteral("-o"), name}, scratch.path());
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    return Contents(scratch.filePath(name));
}

struct ScaledPicture
{
    const char* name;
    QStringList arguments;
    int scale;
};

class ScaledRender : public ::testing::TestWithParam<ScaledPicture> {};

// The frames of one picture are traced on however many threads there are;
// the file is the same with one, two or eight, and as large as its scale.
TEST_P(ScaledRender, WritesTheSameFileOnOneTwoAndEightThreads)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QByteArray alone = Rendered(scratch, GetParam().arguments + QStringList{"--threads", "1"}, QStringLiteral("1.png"));
    ASSERT_FALSE(alone.isEmpty());
    const QSize size = QImageReader(scratch.filePath(QStringLiteral("1.png"))).size();
    EXPECT_EQ(size, QSize(780 * GetParam().scale, 550 * GetParam().scale));
    for (const char* threads : {"2", "8"}) {
        const QString name = QStringLiteral("%1.png").arg(QLatin1String(threads));
        EXPECT_TRUE(Rendered(scratch, GetParam().arguments + QStringList{"--threads", threads}, name) == alone)
            << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, ScaledRender,
    ::testing::Values(ScaledPicture{"SeedTimesTwo", {"--seed", "1000", "--scale", "2"}, 2},
                      ScaledPicture{"ExtraTimesThree", {"--seed", "4242", "--extra", "--scale", "3"}, 3},
                      ScaledPicture{"IntensifiedTimesEight", {"--seed", "4242", "--intensify", "--scale", "8"}, 8}),
    [](const ::testing::TestParamInfo<ScaledPicture>& testCase) { return std::string(testCase.param.name); });

TEST(ScaledRender, ScaleOneIsThePictureWithoutTheOption)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QStringList picture{"--seed", "1000", "--extra"};
    const QByteArray plain = Rendered(scratch, picture, QStringLiteral("plain.png"));
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_TRUE(Rendered(scratch, picture + QStringList{"--scale", "1"}, QStringLiteral("one.png")) == plain);
}

// --from keeps the file's scale unless --scale gives another, and then
// draws exactly what the seed draws at that scale.
TEST(ScaledRender, FromRedrawsAtTheScaleGiven)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QByteArray twice = Rendered(scratch, {"--seed", "777", "--intensify", "--scale", "2"}, QStringLiteral("two.png"));
    ASSERT_FALSE(twice.isEmpty());
    EXPECT_TRUE(Rendered(scratch, {"--from", "two.png"}, QStringLiteral("again.png")) == twice);
    for (const char* scale : {"1", "3"}) {
        const QByteArray direct = Rendered(scratch, {"--seed", "777", "--intensify", "--scale", scale}, QStringLiteral("direct.png"));
        ASSERT_FALSE(direct.isEmpty());
        EXPECT_TRUE(Rendered(scratch, {"--from", "two.png", "--scale", scale}, QStringLiteral("redrawn.png")) == direct)
            << "scale " << scale;
    }
}

struct ScaledAnimation
{
    const char* name;
    const char* file;
    int scale;
};

class ScaledAnimationTest : public ::testing::TestWithParam<ScaledAnimation> {};

struct ShownFrame
{
    std::size_t hash;
    int milliseconds;

    bool operator==(const ShownFrame&) const = default;
};

std::size_t HashOf(const TColor* pixels, std::size_t count)
{
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(pixels), count * sizeof(TColor)));
}

// Every repaint of the run, at 50 frames per second, the last held; a WebP
// stores a repaint that changed nothing as more time for the one before.
std::vector<ShownFrame> RepaintsOfTheRun(int scale, bool merged)
{
    std::vector<std::size_t> hashes;
    RenderPicture({{false, false, scale}, 1000, {}},
                  [&](const Surface& canvas) { hashes.push_back(HashOf(canvas.Bits(), canvas.PixelCount())); });
    std::vector<ShownFrame> frames;
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        const int milliseconds = i + 1 < hashes.size() ? 20 : HeldLastFrameMilliseconds;
        if (merged && !frames.empty() && frames.back().hash == hashes[i])
            frames.back().milliseconds += milliseconds;
        else
            frames.push_back({hashes[i], milliseconds});
    }
    return frames;
}

// The growth of a larger picture is an animation of that size, every frame
// the repaint a window would have shown, ending on the picture itself.
TEST_P(ScaledAnimationTest, GrowsIntoTheLargerPicture)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const int scale = GetParam().scale;
    const QString file = QString::fromLatin1(GetParam().file);
    const RendererRun run = RunRenderer({"--seed", "1000", "--scale", QString::number(scale), "--animate", file}, scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);

    std::vector<ShownFrame> decoded;
    // Only hashes are kept: a copy of every frame would cost more than the
    // whole export.
    const auto onFrame = [&](const DecodedFrame& frame) {
        decoded.push_back({HashOf(frame.canvas.data(), frame.canvas.size()), frame.milliseconds});
    };
    const bool webp = file.endsWith(QLatin1String(".webp"));
    bool loopsForever = false;
    if (webp)
        DecodeWebp(scratch.filePath(file), onFrame, loopsForever, scale);
    else
        DecodeGif(scratch.filePath(file), onFrame, scale);
    const std::vector<ShownFrame> expected = RepaintsOfTheRun(scale, webp);
    ASSERT_EQ(decoded.size(), expected.size());
    for (std::size_t i = 0; i < decoded.size(); ++i)
        ASSERT_EQ(decoded[i], expected[i]) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Renderer, ScaledAnimationTest,
                         ::testing::Values(ScaledAnimation{"GifTimesTwo", "growth.gif", 2},
                                           ScaledAnimation{"WebpTimesThree", "growth.webp", 3}),
                         [](const ::testing::TestParamInfo<ScaledAnimation>& testCase) { return std::string(testCase.param.name); });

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

void PrintTo(const WebpFrames& frames, std::ostream* out)
{
    *out << frames.name;
}

class WebpEncoderFrames : public ::testing::TestWithParam<WebpFrames> {};

// A frame holds only the rectangle that changed, at an offset WebP can
// only store even, on a surface larger than the window's; a frame that
// changes nothing lengthens the one before.
TEST_P(WebpEncoderFrames, DecodeToEveryFrameWritten)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    Surface surface(2);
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
    DecodeWebp(path, [&](const DecodedFrame& frame) { decoded.push_back(frame); }, loopsForever, 2);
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
    [](const ::testing::TestParamInfo<WebpFrames>& testCase) { return std::string(testCase.param.name); });

// Every file written before pictures came in sizes lacks the field.
TEST(ScaleParameter, IsOneWhenTheParametersHaveNone)
{
    const PictureRecipe recipe{{false, true, 4}, 1000, {}};
    QJsonObject params = PictureParams(recipe, RenderedPicture{Surface(1), {2348, 1, 1, 61, 135}, 1501});
    EXPECT_EQ(params[QStringLiteral("scale")].toInt(), 4);
    EXPECT_EQ(RecipeFromParams(params).options.scale, 4);
    params.remove(QStringLiteral("scale"));
    EXPECT_EQ(RecipeFromParams(params).options.scale, 1);
}

} // namespace
