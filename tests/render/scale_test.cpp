#include "tests/support/decoded_animation.h"
#include "picture_files/frame_timing.h"
#include "picture_files/picture_metadata.h"
#include "picture_files/picture_params.h"
#include "picture/scale_text.h"
#include "tests/support/case_name.h"
#include "tests/support/renderer_process.h"

#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using generator::PictureScale;
using generator::Surface;
using generator::TColor;
using picture::ParseScaleText;
using picture::PictureRecipe;
using picture::RenderPicture;
using picture::RenderedPicture;
using picture_files::HeldLastFrameMilliseconds;
using picture_files::PictureParams;
using picture_files::ReadPictureRecipe;
using picture_files::RecipeFromParams;

namespace {

// The bytes of the PNG the renderer writes for these arguments.
QByteArray Rendered(const QTemporaryDir& scratch, const QStringList& arguments, const QString& name)
{
    const RendererRun run = RunRenderer(arguments + QStringList{QStringLiteral("-o"), name}, scratch.path());
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    return FileBytes(scratch.filePath(name));
}

struct ScaledPicture
{
    const char* name;
    QStringList arguments;
    QSize size;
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
    EXPECT_EQ(size, GetParam().size);
    for (const char* threads : {"2", "8"}) {
        const QString name = QStringLiteral("%1.png").arg(QLatin1String(threads));
        EXPECT_TRUE(Rendered(scratch, GetParam().arguments + QStringList{"--threads", threads}, name) == alone)
            << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, ScaledRender,
    ::testing::Values(ScaledPicture{"SeedTimesTwo", {"--seed", "1000", "--scale", "2"}, {1560, 1100}},
                      ScaledPicture{"ExtraTimesThree", {"--seed", "4242", "--extra", "--scale", "3"}, {2340, 1650}},
                      ScaledPicture{"IntensifiedTimesEight", {"--seed", "4242", "--intensify", "--scale", "8"}, {6240, 4400}},
                      ScaledPicture{"ExtraAt235", {"--seed", "4242", "--extra", "--scale", "235/120"}, {1527, 1077}},
                      ScaledPicture{"IntensifiedAt959", {"--seed", "4242", "--intensify", "--scale", "959/120"}, {6233, 4395}}),
    CaseName());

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

// A whole scale in 120ths is that whole scale, to the byte of the file:
// the parameters keep it as the whole number.
TEST(FineScaleRender, WholeNumeratorsWriteTheWholeScalesFile)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    for (const auto& [whole, fine] : {std::pair{"1", "120/120"}, std::pair{"2", "240/120"}, std::pair{"3", "360/120"}}) {
        const QStringList picture{"--seed", "4242", "--extra", "--scale"};
        const QByteArray expected = Rendered(scratch, picture + QStringList{whole}, QStringLiteral("whole.png"));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(Rendered(scratch, picture + QStringList{fine}, QStringLiteral("fine.png")) == expected) << fine;
    }
}

struct Screen
{
    const char* size;
    const char* scale;
    QSize picture;
};

class ScreenSizedRender : public ::testing::TestWithParam<Screen> {};

QImage ImageIn(const QTemporaryDir& scratch, const QString& name)
{
    return QImage(scratch.filePath(name)).convertToFormat(QImage::Format_RGB888);
}

// Pixels of the wallpaper outside the picture's rectangle that are not black.
int LitPixelsAround(const QImage& wallpaper, const QRect& picture)
{
    int lit = 0;
    for (int y = 0; y < wallpaper.height(); ++y) {
        const uchar* row = wallpaper.constScanLine(y);
        for (int x = 0; x < wallpaper.width(); ++x) {
            const bool outside = !picture.contains(x, y);
            lit += outside && (row[3 * x] != 0 || row[3 * x + 1] != 0 || row[3 * x + 2] != 0);
        }
    }
    return lit;
}

// --fit draws the picture of the largest scale that fits, the same file as
// that scale given outright; --size writes that picture centred on a black
// wallpaper of the screen's size, and keeps the size for --from.
TEST_P(ScreenSizedRender, FitsTheLargestPictureAndCentresItOnTheWallpaper)
{
    const Screen& screen = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QStringList picture{"--seed", "4242", "--extra"};
    const QByteArray fitted = Rendered(scratch, picture + QStringList{"--fit", screen.size}, QStringLiteral("fit.png"));
    ASSERT_FALSE(fitted.isEmpty());
    EXPECT_TRUE(Rendered(scratch, picture + QStringList{"--scale", screen.scale}, QStringLiteral("scale.png")) == fitted);
    const QImage alone = ImageIn(scratch, QStringLiteral("fit.png"));
    ASSERT_EQ(alone.size(), screen.picture);

    ASSERT_FALSE(Rendered(scratch, picture + QStringList{"--size", screen.size}, QStringLiteral("wallpaper.png")).isEmpty());
    const QImage wallpaper = ImageIn(scratch, QStringLiteral("wallpaper.png"));
    const QStringList size = QString::fromLatin1(screen.size).split(QLatin1Char('x'));
    ASSERT_EQ(wallpaper.size(), QSize(size[0].toInt(), size[1].toInt()));
    const QRect centred(QPoint((wallpaper.width() - alone.width()) / 2, (wallpaper.height() - alone.height()) / 2), alone.size());
    EXPECT_TRUE(wallpaper.copy(centred) == alone);
    EXPECT_EQ(LitPixelsAround(wallpaper, centred), 0);

    const PictureRecipe recipe = ReadPictureRecipe(scratch.filePath(QStringLiteral("wallpaper.png")));
    EXPECT_EQ(recipe.options.scale, *ParseScaleText(QString::fromLatin1(screen.scale)));
    ASSERT_TRUE(recipe.wallpaper);
    EXPECT_EQ(QSize(recipe.wallpaper->width, recipe.wallpaper->height), wallpaper.size());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizedRender,
                         ::testing::Values(Screen{"1920x1080", "235/120", {1527, 1077}}, Screen{"2560x1440", "314/120", {2041, 1439}},
                                           Screen{"3840x2160", "471/120", {3061, 2158}}, Screen{"1366x768", "167/120", {1085, 765}},
                                           Screen{"1080x1920", "166/120", {1079, 760}}, Screen{"1560x1100", "2", {1560, 1100}}),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             return QString::fromLatin1(screen.param.size).replace(QLatin1Char('x'), QLatin1Char('_')).prepend(QLatin1Char('S')).toStdString();
                         });

// --from draws a picture at a fine scale, and a wallpaper, again to the
// byte; a scale given with it draws the picture alone at that scale.
TEST(FineScaleRender, FromRedrawsFineScalesAndWallpapers)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QStringList picture{"--seed", "777", "--intensify"};
    const QByteArray fine = Rendered(scratch, picture + QStringList{"--scale", "314/120"}, QStringLiteral("fine.png"));
    ASSERT_FALSE(fine.isEmpty());
    EXPECT_TRUE(Rendered(scratch, {"--from", "fine.png"}, QStringLiteral("again.png")) == fine);
    EXPECT_TRUE(Rendered(scratch, {"--from", "fine.png", "--scale", "2"}, QStringLiteral("two.png"))
                == Rendered(scratch, picture + QStringList{"--scale", "2"}, QStringLiteral("direct.png")));

    const QByteArray wallpaper = Rendered(scratch, picture + QStringList{"--size", "1366x768"}, QStringLiteral("wall.png"));
    ASSERT_FALSE(wallpaper.isEmpty());
    EXPECT_TRUE(Rendered(scratch, {"--from", "wall.png"}, QStringLiteral("wall-again.png")) == wallpaper);
    EXPECT_TRUE(Rendered(scratch, {"--from", "wall.png", "--fit", "1366x768"}, QStringLiteral("alone.png"))
                == Rendered(scratch, picture + QStringList{"--scale", "167/120"}, QStringLiteral("alone-direct.png")));
    EXPECT_TRUE(Rendered(scratch, {"--from", "fine.png", "--size", "1366x768"}, QStringLiteral("wall-from.png")) == wallpaper);
}

struct ScaledAnimation
{
    const char* name;
    const char* file;
    const char* scale;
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
std::vector<ShownFrame> RepaintsOfTheRun(PictureScale scale, bool merged)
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
    const PictureScale scale = *ParseScaleText(QString::fromLatin1(GetParam().scale));
    const QString file = QString::fromLatin1(GetParam().file);
    const RendererRun run = RunRenderer({"--seed", "1000", "--scale", GetParam().scale, "--animate", file}, scratch.path());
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
                         ::testing::Values(ScaledAnimation{"GifTimesTwo", "growth.gif", "2"},
                                           ScaledAnimation{"WebpTimesThree", "growth.webp", "3"},
                                           ScaledAnimation{"GifAt121", "growth.gif", "121/120"}),
                         CaseName());

} // namespace
