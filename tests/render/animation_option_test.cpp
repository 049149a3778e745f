/*
 * Runs the renderer as a child process and judges it by its exit code, its standard error and the
 * files it leaves in a scratch folder. One group of cases writes an animation and a still PNG in a
 * single run, decodes the animation, and checks its total time and last frame against the case's
 * numbers and the still. The other group interrupts an export with a signal and expects a matching
 * exit code and an empty folder.
 */
#include "generator/surface.h"
#include "tests/support/case_name.h"
#include "tests/support/decoded_animation.h"
#include "tests/support/renderer_process.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

#include <numeric>
#include <vector>

using generator::Surface;
using generator::TColor;

namespace {

QImage ImageOf(const std::vector<TColor>& canvas)
{
    // The canvas must hold BaseWidth times BaseHeight colours, so this suits scale 1 only. The
    // first QImage borrows the canvas's memory; converting to RGB888 gives the result pixels of
    // its own and drops each colour's fourth byte.
    return QImage(reinterpret_cast<const uchar*>(canvas.data()), Surface::BaseWidth, Surface::BaseHeight,
                  Surface::BaseWidth * static_cast<qsizetype>(sizeof(TColor)), QImage::Format_RGBX8888)
        .convertToFormat(QImage::Format_RGB888);
}

struct AnimateCase
{
    const char* name;
    QStringList arguments; // how the picture is chosen, and --fps
    const char* file;
    // The rate and repaints are expectations written by hand, so they must change together with
    // the arguments.
    int framesPerSecond;
    int repaints;
};

class AnimateOption : public ::testing::TestWithParam<AnimateCase> {};

// The frames themselves are the exporter's (tests/picture_files); here the
// renderer's options reach it: the format named by the file, the rate, the
// picture chosen, whose still PNG is the animation's last frame.
TEST_P(AnimateOption, WritesTheAnimationAtItsRateEndingOnTheStillPicture)
{
    const AnimateCase& animation = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString file = QString::fromLatin1(animation.file);
    const RendererRun run = RunRenderer(
        animation.arguments + QStringList{QStringLiteral("--animate"), file, QStringLiteral("-o"), QStringLiteral("still.png")},
        scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_TRUE(run.standardError.isEmpty()) << "no progress bar off a terminal: " << qPrintable(run.standardError);
    EXPECT_EQ(FolderEntries(scratch.path()), (QStringList{file, QStringLiteral("still.png")}));

    std::vector<int> milliseconds;
    std::vector<TColor> lastCanvas;
    const auto keep = [&](const DecodedFrame& frame) {
        milliseconds.push_back(frame.milliseconds);
        // Overwritten on every call, so once decoding ends it holds the animation's final frame.
        lastCanvas = frame.canvas;
    };
    bool loopsForever = false;
    // The match is case-sensitive, and whatever is not .gif is decoded as WebP, including the case
    // named growth.WEBP.
    if (file.endsWith(QLatin1String(".gif")))
        loopsForever = DecodeGif(scratch.filePath(file), keep).loopsForever;
    else
        DecodeWebp(scratch.filePath(file), keep, loopsForever);
    EXPECT_TRUE(loopsForever);

    // Every repaint shows for 1 / fps, the last for 3 s; WebP merges
    // repaints that change nothing, which keeps the sum.
    const int frame = 1000 / animation.framesPerSecond;
    ASSERT_FALSE(milliseconds.empty());
    // At 50 frames per second a frame lasts 20 ms, so 751 repaints must total 750 * 20 + 3000 =
    // 18000 ms.
    EXPECT_EQ(std::accumulate(milliseconds.begin(), milliseconds.end(), 0), (animation.repaints - 1) * frame + 3000);
    if (file.endsWith(QLatin1String(".gif"))) {
        // Only a GIF has one frame for each repaint; a WebP may hold fewer, so its count is not
        // checked.
        EXPECT_EQ(static_cast<int>(milliseconds.size()), animation.repaints);
        EXPECT_EQ(milliseconds.front(), frame);
    }
    EXPECT_EQ(ImageOf(lastCanvas), QImage(scratch.filePath(QStringLiteral("still.png"))).convertToFormat(QImage::Format_RGB888));
}

// The cases without --fps expect 50, which pins the default rate.
INSTANTIATE_TEST_SUITE_P(
    Renderer, AnimateOption,
    ::testing::Values(AnimateCase{"GifDefaultRate", {"--seed", "1000"}, "growth.gif", 50, 751},
                      AnimateCase{"GifIntensifiedExtraAt10", {"--seed", "1000", "--extra", "--intensify", "--fps", "10"}, "growth.gif", 10, 1501},
                      AnimateCase{"WebpDefaultRate", {"--seed", "1000"}, "growth.webp", 50, 751},
                      AnimateCase{"WebpIntensifiedAt25", {"--seed", "54321", "--intensify", "--fps", "25"}, "growth.WEBP", 25, 1501},
                      AnimateCase{"GifFromDrawsAt1", {"--draws", "17,0,24,3,12,0,1,150,7", "--extra", "--fps", "1"}, "growth.gif", 1, 751}),
    CaseName());

struct SignalCase
{
    const char* name;
    int signal;
};

class AnimationSignal : public ::testing::TestWithParam<SignalCase> {};

// The renderer catches the signals only while it exports, which takes
// seconds for this picture: a signal sent once they are caught stops the
// export on its way.
TEST_P(AnimationSignal, ProgramStopsWithoutLeavingAFile)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());

    // Declared after the scratch folder, so it is destroyed first: if an assertion returns early,
    // the renderer is killed before its working folder is removed.
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(QStringLiteral(SELVANTO_RENDER_PROGRAM),
                  {QStringLiteral("--seed"), QStringLiteral("1000"), QStringLiteral("--extra"), QStringLiteral("--intensify"),
                   QStringLiteral("--animate"), QStringLiteral("growth.webp")});
    ASSERT_TRUE(process.waitForStarted());
    // A signal sent before the handler is in place would end the process by the default action,
    // and the exit status below would be CrashExit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesSignal(process.processId(), GetParam().signal); }, 60'000))
        << "the export never started";

    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), GetParam().signal), 0);
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // The shell's convention for a signalled program: SIGINT is 2 and gives 130, SIGTERM is 15 and
    // gives 143.
    EXPECT_EQ(process.exitCode(), 128 + GetParam().signal);
    const QString standardError = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(standardError, QStringLiteral("selvanto-render: stopped by a signal; 'growth.webp' was not written\n"));
    // Neither a partly written growth.webp nor a temporary file may remain.
    EXPECT_TRUE(FolderEntries(scratch.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Renderer, AnimationSignal,
                         ::testing::Values(SignalCase{"CtrlC", SIGINT}, SignalCase{"Terminate", SIGTERM}),
                         CaseName());

} // namespace
