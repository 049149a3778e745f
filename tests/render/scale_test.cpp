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

#include <string>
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

// The growth of a larger picture is an animation of that size, ending on
// the picture itself.
TEST_P(ScaledAnimationTest, GrowsIntoTheLargerPicture)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const int scale = GetParam().scale;
    const QString file = QString::fromLatin1(GetParam().file);
    const RendererRun run = RunRenderer({"--seed", "1000", "--scale", QString::number(scale), "--animate", file}, scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);

    std::vector<TColor> last;
    int frames = 0;
    // Only the held last frame is kept: a copy of every frame would cost
    // more than the whole export.
    const auto onFrame = [&](const DecodedFrame& frame) {
        if (frame.milliseconds >= HeldLastFrameMilliseconds)
            last = frame.canvas;
        ++frames;
    };
    DecodeGif(scratch.filePath(file), onFrame, scale);
    EXPECT_EQ(frames, 751);
    const RenderedPicture picture = RenderPicture({{false, false, scale}, 1000, {}});
    EXPECT_TRUE(last == std::vector<TColor>(picture.surface.Bits(), picture.surface.Bits() + picture.surface.PixelCount()));
}

INSTANTIATE_TEST_SUITE_P(Renderer, ScaledAnimationTest, ::testing::Values(ScaledAnimation{"GifTimesTwo", "growth.gif", 2}),
                         [](const ::testing::TestParamInfo<ScaledAnimation>& testCase) { return std::string(testCase.param.name); });

// A whole WebP run of a larger picture costs a minute under the sanitizers;
// two frames of a larger surface show the encoder takes its size.
TEST(ScaledWebp, HoldsFramesOfTheLargerSurface)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    Surface surface(2);
    surface.SetPixel(0, 0, 0x0000FF);
    std::vector<std::vector<TColor>> written;
    const QString path = scratch.filePath(QStringLiteral("two.webp"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        WebpEncoder encoder(file, surface.Width(), surface.Height());
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1559, 1099}}) {
            surface.SetPixel(x, y, 0x00FF00);
            encoder.AddFrame(surface, 1000);
            written.emplace_back(surface.Bits(), surface.Bits() + surface.PixelCount());
        }
        encoder.Finish();
    }
    std::vector<std::vector<TColor>> decoded;
    bool loopsForever = false;
    DecodeWebp(path, [&](const DecodedFrame& frame) { decoded.push_back(frame.canvas); }, loopsForever, 2);
    EXPECT_TRUE(decoded == written);
}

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
