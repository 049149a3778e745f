/*
 * Exports the growth of a picture to GIF and WebP files, decodes them and compares them with the
 * picture's own run. WatchRun renders the recipe again and records a hash and a duration for each
 * repaint; the decoded frames are reduced to the same FrameSummary, so the two lists compare
 * element by element, with Merged in between for WebP. The remaining tests cover cancelling,
 * progress reports, refused rates and scales, a failed write, and how many colours one GIF frame
 * can hold.
 */
#include "picture_files/animation_export.h"
#include "picture_files/animation_format.h"
#include "picture_files/gif_encoder.h"
#include "surface_image/surface_image.h"
#include "tests/support/case_name.h"
#include "tests/support/decoded_animation.h"
#include "tests/support/files.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <string_view>

using generator::PictureScale;
using generator::Surface;
using generator::TColor;
using picture::PictureRecipe;
using picture::RenderPicture;
using picture::RenderedPicture;
using picture_files::AnimationFormat;
using picture_files::AnimationFormatOf;
using picture_files::AnimationRequest;
using picture_files::DefaultFramesPerSecond;
using picture_files::ExportAnimation;
using picture_files::ExportCancelled;
using picture_files::GifEncoder;
using picture_files::LargestAnimationScale;
using surface_image::SurfaceRgbCopy;

namespace {

// Reads BaseWidth * BaseHeight pixels, so the canvas must be at scale 1. The hash stands for a
// frame only within this process, where both sides of a comparison are computed.
std::size_t HashOf(const TColor* pixels)
{
    const std::size_t bytes = std::size_t{Surface::BaseWidth} * Surface::BaseHeight * sizeof(TColor);
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(pixels), bytes));
}

QImage ImageOf(const std::vector<TColor>& canvas)
{
    // This QImage only borrows the canvas's memory; converting it to another format makes the copy
    // that is returned. That also drops the fourth byte of each pixel, so the comparison with the
    // still picture looks at red, green and blue alone.
    return QImage(reinterpret_cast<const uchar*>(canvas.data()), Surface::BaseWidth, Surface::BaseHeight,
                  Surface::BaseWidth * static_cast<qsizetype>(sizeof(TColor)), QImage::Format_RGBX8888)
        .convertToFormat(QImage::Format_RGB888);
}

// How a frame looks and how long it shows, cheap to keep for every frame.
struct FrameSummary
{
    std::size_t hash;
    int milliseconds;

    bool operator==(const FrameSummary&) const = default;
};

void PrintTo(const FrameSummary& frame, std::ostream* out)
{
    *out << "{hash " << frame.hash << ", " << frame.milliseconds << " ms}";
}

// What a window would have shown at each repaint of the picture's run, and
// for how long: 1 / fps each, the last for 3 s; and the picture it ends on.
struct ShownByTheRun
{
    std::vector<FrameSummary> repaints;
    std::vector<TColor> first;
    QImage still;
};

// The callback runs on each repaint with a canvas that goes on changing, hence the copy of the
// first one and a hash of each. The durations are filled in afterwards, since which repaint is the
// last is known only when the run has ended: at 50 frames per second each gets 1000 / 50 = 20 ms,
// the last 3000 ms.
ShownByTheRun WatchRun(const PictureRecipe& recipe, int framesPerSecond)
{
    ShownByTheRun shown;
    std::vector<std::size_t> hashes;
    const RenderedPicture picture = RenderPicture(recipe, [&](const Surface& canvas) {
        if (hashes.empty())
            shown.first.assign(canvas.Bits(), canvas.Bits() + std::size_t{Surface::BaseWidth} * Surface::BaseHeight);
        hashes.push_back(HashOf(canvas.Bits()));
    });
    shown.still = SurfaceRgbCopy(picture.surface);
    const int count = static_cast<int>(hashes.size());
    for (int i = 0; i < count; ++i)
        shown.repaints.push_back({hashes[static_cast<std::size_t>(i)], i + 1 < count ? 1000 / framesPerSecond : 3000});
    return shown;
}

// libwebp stores a repaint that changed nothing as more time for the frame
// before it.
std::vector<FrameSummary> Merged(const std::vector<FrameSummary>& repaints)
{
    std::vector<FrameSummary> frames;
    // Repaints A 20 ms, A 20 ms, B 3000 ms become A 40 ms, B 3000 ms, so the total time is kept.
    // Only neighbours merge; a picture that comes back later is a frame of its own.
    for (const FrameSummary& repaint : repaints) {
        if (!frames.empty() && frames.back().hash == repaint.hash)
            frames.back().milliseconds += repaint.milliseconds;
        else
            frames.push_back(repaint);
    }
    return frames;
}

struct AnimationCase
{
    const char* name;
    PictureRecipe picture;
    const char* file;
    int framesPerSecond;
    // Checked against the run itself, so that a file and a run that both lost repaints would not
    // pass: 1501 with intensify, 751 without.
    int repaints;
};

class AnimationTest : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(AnimationTest, EveryRepaintInOrderAtItsTimeEndingOnTheStillPicture)
{
    const AnimationCase& animation = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString file = QString::fromLatin1(animation.file);
    const std::atomic<bool> cancel = false;
    // An empty progress callback is allowed. The format comes from the file name, and the case
    // growth.WEBP needs the ending to be recognised in capitals too.
    ExportAnimation({animation.picture, *AnimationFormatOf(file), animation.framesPerSecond}, scratch.filePath(file), {}, cancel);
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{file});

    const ShownByTheRun shown = WatchRun(animation.picture, animation.framesPerSecond);
    ASSERT_EQ(static_cast<int>(shown.repaints.size()), animation.repaints);

    std::vector<FrameSummary> decoded;
    std::vector<TColor> firstCanvas;
    std::vector<TColor> lastCanvas;
    // Used for both formats. Whole canvases are kept only for the first and last frame, which are
    // compared pixel by pixel; the hashes stand for those between.
    const auto keep = [&](const DecodedFrame& frame) {
        if (decoded.empty())
            firstCanvas = frame.canvas;
        decoded.push_back({HashOf(frame.canvas.data()), frame.milliseconds});
        lastCanvas = frame.canvas;
    };

    const bool gif = file.endsWith(QLatin1String(".gif"));
    bool loopsForever = false;
    std::vector<FrameSummary> expected;
    if (gif) {
        int index = 0;
        const GifLayout layout = DecodeGif(scratch.filePath(file), [&](const DecodedFrame& frame) {
            keep(frame);
            // Each frame stays on the canvas and the next draws over it, so a later frame needs a
            // transparent entry for pixels that do not change.
            EXPECT_EQ(frame.disposal, DISPOSE_DO_NOT) << "frame " << index;
            if (index == 0) {
                EXPECT_EQ(frame.area, QRect(0, 0, Surface::BaseWidth, Surface::BaseHeight));
                EXPECT_FALSE(frame.hasTransparency);
            } else {
                EXPECT_TRUE(frame.hasTransparency) << "frame " << index;
            }
            // A repaint follows two orbits, each in one colour of the ring,
            // and the first frame adds the black ground.
            EXPECT_LE(frame.colourTableSize, 4) << "frame " << index;
            // The size of a GIF colour table is a power of two, at least 2, so three colours in
            // use take a table of 4.
            EXPECT_GE(frame.colourTableSize, 2) << "frame " << index;
            ++index;
        });
        EXPECT_FALSE(layout.globalColourTable);
        loopsForever = layout.loopsForever;
        // A GIF keeps a repaint that changed nothing as a frame of its own, so nothing is merged
        // here.
        expected = shown.repaints;
    } else {
        DecodeWebp(scratch.filePath(file), keep, loopsForever);
        expected = Merged(shown.repaints);
    }
    EXPECT_TRUE(loopsForever);

    // The loop indexes both lists, so a difference in length has to end the test here.
    ASSERT_EQ(decoded.size(), expected.size());
    for (std::size_t i = 0; i < decoded.size(); ++i)
        ASSERT_EQ(decoded[i], expected[i]) << "frame " << i;

    // The first frame is the black ground with the first repaint's points;
    // the last is the picture the run ends on.
    EXPECT_EQ(firstCanvas, shown.first);
    EXPECT_EQ(ImageOf(lastCanvas), shown.still);
}

// The scale keeps its default and the draws stay empty, since the seed decides the picture.
PictureRecipe Seeded(std::uint32_t seed, bool extra, bool intensify)
{
    return {{extra, intensify}, seed, {}};
}

INSTANTIATE_TEST_SUITE_P(
    Exporter, AnimationTest,
    ::testing::Values(AnimationCase{"GifDefaultRate", Seeded(1000, false, false), "growth.gif", 50, 751},
                      AnimationCase{"GifIntensifiedExtraAt10", Seeded(1000, true, true), "growth.gif", 10, 1501},
                      AnimationCase{"WebpDefaultRate", Seeded(1000, false, false), "growth.webp", 50, 751},
                      AnimationCase{"WebpIntensifiedAt25", Seeded(54321, false, true), "growth.WEBP", 25, 1501},
                      AnimationCase{"GifFromDrawsAt1", {{true, false}, std::nullopt, {17, 0, 24, 3, 12, 0, 1, 150, 7}}, "growth.gif", 1, 751}),
    CaseName());

struct CancelCase
{
    const char* name;
    const char* file;
    int cancelAfterFrames; // 0: raised before the export starts
};

class AnimationCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(AnimationCancel, StopsAtTheNextFrameAndLeavesNoFile)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString file = scratch.filePath(QString::fromLatin1(GetParam().file));
    const AnimationRequest request{Seeded(4242, false, false), *AnimationFormatOf(file), DefaultFramesPerSecond};
    // With 0 the flag is up before the call, and no progress report may arrive. Otherwise the
    // callback raises it during the report of that frame; 751 is the last, so even a cancel after
    // all frames are reported must throw and leave no file.
    std::atomic<bool> cancel = GetParam().cancelAfterFrames == 0;
    int framesDone = 0;
    EXPECT_THROW(ExportAnimation(request, file,
                                 [&](int done, int total) {
                                     EXPECT_EQ(done, framesDone + 1);
                                     EXPECT_EQ(total, 751);
                                     framesDone = done;
                                     if (done == GetParam().cancelAfterFrames)
                                         cancel = true;
                                 },
                                 cancel),
                 ExportCancelled);
    EXPECT_EQ(framesDone, GetParam().cancelAfterFrames);
    EXPECT_TRUE(FolderEntries(scratch.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Exporter, AnimationCancel,
                         ::testing::Values(CancelCase{"GifBeforeTheStart", "a.gif", 0},
                                           CancelCase{"GifHalfway", "a.gif", 375},
                                           CancelCase{"WebpHalfway", "a.webp", 375},
                                           CancelCase{"WebpAfterTheLastFrame", "a.webp", 751}),
                         CaseName());

TEST(AnimationExport, ReportsEveryFrameOnceAndRefusesRatesOutsideTheList)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString file = scratch.filePath(QStringLiteral("a.gif"));
    const std::atomic<bool> cancel = false;
    std::vector<int> reported;
    ExportAnimation({Seeded(7, false, true), AnimationFormat::Gif, 5}, file,
                    [&](int done, int total) {
                        EXPECT_EQ(total, 1501);
                        reported.push_back(done);
                    },
                    cancel);
    ASSERT_EQ(reported.size(), 1501u);
    for (std::size_t i = 0; i < reported.size(); ++i)
        ASSERT_EQ(reported[i], static_cast<int>(i) + 1);

    // Rates come from a fixed list: 30 is refused although it lies between 25 and 50, which other
    // cases export.
    for (const int rate : {0, 3, 30, 100})
        EXPECT_THROW(ExportAnimation({Seeded(7, false, false), AnimationFormat::WebP, rate}, scratch.filePath(QStringLiteral("b.webp")), {}, cancel),
                     std::invalid_argument)
            << rate << " fps";
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("a.gif")});
}

// A later GIF frame holds up to 255 colours beside its transparent entry,
// which is then the table's last; one colour more is refused.
TEST(GifEncoderColours, UpTo255NewColoursAFrame)
{
    for (const int colours : {3, 254, 255, 256}) {
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString path = scratch.filePath(QStringLiteral("colours.gif"));
        Surface surface;
        std::vector<std::vector<TColor>> written;
        bool refused = false;
        {
            // The file and the encoder live in this block, so that both are gone and the file is
            // closed before DecodeGif opens it by path.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            GifEncoder encoder(file, surface.Width(), surface.Height());
            // A first frame with one whole row in a single colour gives the second something to
            // leave visible between its new pixels.
            for (int x = 0; x < surface.Width(); ++x)
                surface.SetPixel(x, 10, 0x123456);
            encoder.AddFrame(surface, 20);
            written.emplace_back(surface.Bits(), surface.Bits() + surface.PixelCount());
            // Every other pixel of the row, so pixels that stay lie between.
            for (int i = 0; i < colours; ++i)
                surface.SetPixel(2 * i, 10, static_cast<TColor>(0x000101 * (i + 1)));
            // The new colours run from 0x000101 to at most 0x010100, all different and none equal
            // to 0x123456, so each pixel set above really changes. With 256 of them AddFrame has
            // to throw, and Finish is not reached.
            try {
                encoder.AddFrame(surface, 20);
                written.emplace_back(surface.Bits(), surface.Bits() + surface.PixelCount());
                encoder.Finish();
            } catch (const std::runtime_error&) {
                refused = true;
            }
        }
        EXPECT_EQ(refused, colours > 255) << colours << " colours";
        if (refused)
            continue;
        std::vector<std::vector<TColor>> decoded;
        DecodeGif(path, [&](const DecodedFrame& frame) { decoded.push_back(frame.canvas); });
        EXPECT_TRUE(decoded == written) << colours << " colours";
    }
}

// Larger animations would take over a minute: refused before any file is
// opened.
TEST(AnimationExport, RefusesAScaleAboveTheFormatsLargest)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::atomic<bool> cancel = false;
    for (const AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::WebP}) {
        // A format that goes up to MaxScale has no larger scale to refuse. For a largest scale of
        // 4 the recipe below would ask for 4 * 120 + 1 = 481 in 120ths. The check after the loop
        // makes sure that at least WebP is put to the test.
        const int largest = LargestAnimationScale(format);
        if (largest == Surface::MaxScale)
            continue;
        // A 120th above the largest whole scale is already too large.
        const PictureRecipe picture{{false, false, PictureScale::Fine(PictureScale::Whole(largest).Numerator() + 1)}, 7, {}};
        const QString file = scratch.filePath(format == AnimationFormat::Gif ? QStringLiteral("a.gif") : QStringLiteral("a.webp"));
        EXPECT_THROW(ExportAnimation({picture, format, 50}, file, {}, cancel),
                     std::invalid_argument);
    }
    EXPECT_LT(LargestAnimationScale(AnimationFormat::WebP), Surface::MaxScale);
    EXPECT_TRUE(FolderEntries(scratch.path()).isEmpty());
}

TEST(AnimationExport, WriteFailureNamesTheFileAndLeavesNothing)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString file = scratch.filePath(QStringLiteral("missing/a.webp"));
    const std::atomic<bool> cancel = false;
    try {
        ExportAnimation({Seeded(7, false, false), AnimationFormat::WebP, 50}, file, {}, cancel);
        // Reached only when the export throws nothing. An exception that is not a runtime_error
        // leaves the test and fails it too.
        FAIL() << "wrote into a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(file)) << error.what();
    }
    EXPECT_TRUE(FolderEntries(scratch.path()).isEmpty());
}

} // namespace
