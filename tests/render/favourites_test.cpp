/*
 * Checks that --favourites renders the pictures kept in a favourites file, and that it refuses
 * unsuitable options and unreadable folders. The fixture points the renderer's data home at a
 * temporary folder; a test fills it with Keep, calls Run, and then looks at the output folder.
 * Expected pictures come from the renderer itself, called with the matching --seed or --draws in
 * another folder, and are compared byte by byte. Two parameterized suites cover the refusals: one
 * for arguments and an empty list, one for things standing where the folder or file should be.
 */
#include "history/history_entry.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_recipe.h"
#include "tests/support/renderer_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using generator::RunOptions;
using history::EntryLine;
using picture::PictureRecipe;

namespace {

// The favourites as the window keeps them, in a data folder of the test's
// own that the renderer is pointed at.
class FavouritesTest : public testing::Test
{
protected:
    // Members are set up before this body runs, so the folder's path is already there to be put
    // into the environment. The selvanto folder is made here because Keep opens a file in it and
    // does not create it.
    FavouritesTest()
    {
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
        QDir(data_.path()).mkpath(QStringLiteral("selvanto"));
    }

    // Writes the pictures in the order given, all with the same time, and replaces what an earlier
    // call wrote. The file is closed on return, so its text is complete before Run starts the
    // renderer. A failed ASSERT here leaves only this method, not the calling test.
    void Keep(const std::vector<PictureRecipe>& pictures)
    {
        QFile file(QDir(data_.path()).filePath(QStringLiteral("selvanto/favourites")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const PictureRecipe& picture : pictures)
            file.write(EntryLine({picture, 1766016000}));
    }

    RendererRun Run(const QStringList& arguments) { return RunRenderer(arguments, out_.path(), environment_); }

    // Renders one picture without the favourites' environment and returns its bytes. The same file
    // name serves each call, so the bytes are read before the next one. A failure is noted with
    // EXPECT, since ASSERT cannot be used in a method that returns a value.
    QByteArray Rendered(const QStringList& arguments)
    {
        const RendererRun run = RunRenderer(arguments + QStringList{QStringLiteral("-o"), QStringLiteral("expected.png")},
                                            expected_.path());
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
        QFile file(QDir(expected_.path()).filePath(QStringLiteral("expected.png")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A file that cannot be opened gives empty bytes, not a failure of its own.
    QByteArray Output(const QString& name) const
    {
        QFile file(QDir(out_.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir data_;
    QTemporaryDir out_;
    QTemporaryDir expected_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

// Two pictures share the seed 1000 and differ only in their options, so the seed alone would give
// both the same file name. The third has no seed and is known by its five draws. Tests pick these
// by index and rely on their order.
const std::vector<PictureRecipe> ThreeKept = {
    Picture(1000, {}, {false, false}),
    Picture(1000, {}, {true, true}),
    Picture(std::nullopt, {1234, 1, 0, 40, 160}, {false, false}),
};

TEST_F(FavouritesTest, EveryKeptPictureIsRenderedAsItsSeedOrDrawsRenderIt)
{
    Keep(ThreeKept);
    const RendererRun run = Run({QStringLiteral("--favourites"), QStringLiteral("-o"), QStringLiteral("{seed}.png")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    // In name order: the hyphen sorts before the full stop, so the name with options comes before
    // 1000.png.
    EXPECT_EQ(FolderEntries(out_.path()),
              (QStringList{"1000-extra-intensify.png", "1000.png", "draws-1234-1-0-40-160.png"}));
    EXPECT_EQ(Output(QStringLiteral("1000.png")), Rendered({QStringLiteral("--seed"), QStringLiteral("1000")}));
    EXPECT_EQ(Output(QStringLiteral("1000-extra-intensify.png")),
              Rendered({QStringLiteral("--seed"), QStringLiteral("1000"), QStringLiteral("--extra"), QStringLiteral("--intensify")}));
    EXPECT_EQ(Output(QStringLiteral("draws-1234-1-0-40-160.png")),
              Rendered({QStringLiteral("--draws"), QStringLiteral("1234,1,0,40,160")}));
}

// The padded seed pads a favourite's seed and leaves its options and a draws
// name as they are.
TEST_F(FavouritesTest, ThePaddedSeedPadsOnlyTheSeed)
{
    Keep(ThreeKept);
    const RendererRun run = Run({QStringLiteral("--favourites"), QStringLiteral("-o"), QStringLiteral("{seed:08}.png")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_EQ(FolderEntries(out_.path()),
              (QStringList{"00001000-extra-intensify.png", "00001000.png", "draws-1234-1-0-40-160.png"}));
}

// The window keeps pictures without a scale; the one asked for here, or a
// wallpaper's, applies to every one of them.
TEST_F(FavouritesTest, EveryKeptPictureIsDrawnAtTheScaleOrWallpaperAskedFor)
{
    // One picture known by its seed, with options, and one known by its draws, so the scale is
    // tried on both kinds.
    Keep({ThreeKept[1], ThreeKept[2]});
    // The same arguments go to the favourites run and to the expected pictures. Both rounds write
    // the same names in the output folder, so the second must replace the first one's files.
    for (const QStringList& scale : {QStringList{"--scale", "235/120"}, QStringList{"--size", "1366x768"}}) {
        SCOPED_TRACE(qPrintable(scale.join(QLatin1Char(' '))));
        const RendererRun run = Run(QStringList{"--favourites", "-o", "{seed}.png"} + scale);
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
        EXPECT_EQ(Output(QStringLiteral("1000-extra-intensify.png")),
                  Rendered(QStringList{"--seed", "1000", "--extra", "--intensify"} + scale));
        EXPECT_EQ(Output(QStringLiteral("draws-1234-1-0-40-160.png")), Rendered(QStringList{"--draws", "1234,1,0,40,160"} + scale));
    }
}

TEST_F(FavouritesTest, AnimateWritesTheGrowthOfEveryKeptPicture)
{
    Keep({ThreeKept[0], ThreeKept[2]});
    // The file name belongs to --animate and no -o is given, so the folder must hold the
    // animations and no PNG.
    const RendererRun run = Run({QStringLiteral("--favourites"), QStringLiteral("--animate"), QStringLiteral("{seed}.gif")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_EQ(FolderEntries(out_.path()), (QStringList{"1000.gif", "draws-1234-1-0-40-160.gif"}));
    EXPECT_TRUE(Output(QStringLiteral("1000.gif")).startsWith("GIF89a"));
}

TEST_F(FavouritesTest, ParamsNameEveryKeptPictureInOrder)
{
    Keep(ThreeKept);
    const RendererRun run = Run({QStringLiteral("--favourites"), QStringLiteral("--params")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    // Trimming takes off the last newline, which would otherwise give a fourth, empty line.
    const QList<QByteArray> lines = run.standardOutput.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("{\"draws\":")) << lines[0].constData();
    EXPECT_TRUE(lines[1].contains("\"extra\":true")) << lines[1].constData();
    // A picture kept by its draws still has the seed field, as null, and comes last because it was
    // kept last.
    EXPECT_TRUE(lines[2].contains("\"seed\":null")) << lines[2].constData();
}

// What is kept, what is asked for after --favourites, and a part of the message that must follow.
struct RefusedCase
{
    const char* name;
    std::vector<PictureRecipe> kept;
    QStringList arguments;
    const char* said;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FavouritesRefused : public FavouritesTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(FavouritesRefused, InOneLineWithStatusTwoAndNoFile)
{
    // Also called with no pictures, which leaves an empty favourites file rather than none.
    Keep(GetParam().kept);
    const RendererRun run = Run(QStringList{QStringLiteral("--favourites")} + GetParam().arguments);
    ExpectRefusedInOneLine(run);
    EXPECT_TRUE(run.standardError.contains(QLatin1String(GetParam().said))) << qPrintable(run.standardError);
    EXPECT_TRUE(FolderEntries(out_.path()).isEmpty());
}

// The last two cases give one fixed name for three pictures, which would have to share a single
// file; the message asks for {seed} in the name.
INSTANTIATE_TEST_SUITE_P(
    Renderer, FavouritesRefused,
    testing::Values(
        RefusedCase{"NoneKept", {}, {"-o", "{seed}.png"}, "no picture is kept"},
        RefusedCase{"WithSeed", ThreeKept, {"--seed", "5", "-o", "{seed}.png"}, "give --seed without --favourites"},
        RefusedCase{"WithExtra", ThreeKept, {"--extra", "-o", "{seed}.png"}, "give --extra without --favourites"},
        RefusedCase{"WithCount", ThreeKept, {"--count", "2", "-o", "{seed}.png"}, "give --count without --favourites"},
        RefusedCase{"OneNameForMany", ThreeKept, {"-o", "all.png"}, "containing {seed}"},
        RefusedCase{"OneAnimationForMany", ThreeKept, {"--animate", "all.gif"}, "containing {seed}"}),
    CaseName());

// What stands where the data folder or the favourites should be; each
// makes it from the data home's path.
struct UnusableCase
{
    const char* name;
    // Gets the data home's path, where no selvanto folder stands any more, and returns whether it
    // could set up the obstacle.
    std::function<bool(const QByteArray& dataHome)> make; // made
    const char* said;
};

class FavouritesUnusable : public FavouritesTest, public testing::WithParamInterface<UnusableCase>
{
};

// The reason is said once, in the renderer's own name.
TEST_P(FavouritesUnusable, SaysWhyInOneLine)
{
    // The constructor made this folder, and the obstacle needs its name. rmdir removes only an
    // empty folder, so Keep must not be called before it.
    QDir(data_.path()).rmdir(QStringLiteral("selvanto"));
    // The path is turned into the file system's own bytes, as mkfifo, symlink and mkdir take them.
    ASSERT_TRUE(GetParam().make(QFile::encodeName(data_.path())));
    const RendererRun run = Run({QStringLiteral("--favourites"), QStringLiteral("-o"), QStringLiteral("{seed}.png")});
    ExpectRefusedInOneLine(run);
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("selvanto-render: --favourites cannot read the kept pictures: ")))
        << qPrintable(run.standardError);
    EXPECT_TRUE(run.standardError.contains(QLatin1String(GetParam().said))) << qPrintable(run.standardError);
}

// Opening a FIFO for reading normally blocks until something writes to it, so the FIFO cases also
// need the renderer to look at the kind of file first and not hang. The loop is a link that points
// to itself, and its message is the system's own error text.
INSTANTIATE_TEST_SUITE_P(
    Renderer, FavouritesUnusable,
    testing::Values(
        UnusableCase{"FolderIsAFile", [](const QByteArray& home) { return QFile(home + "/selvanto").open(QIODevice::WriteOnly); },
                     "selvanto' is a regular file, not a folder"},
        UnusableCase{"FolderIsAFifo", [](const QByteArray& home) { return ::mkfifo(home + "/selvanto", 0600) == 0; },
                     "selvanto' is a FIFO, not a folder"},
        UnusableCase{"FolderIsADanglingLink", [](const QByteArray& home) { return ::symlink("nowhere", home + "/selvanto") == 0; },
                     "selvanto' is a link to nothing"},
        UnusableCase{"FolderIsALoop", [](const QByteArray& home) { return ::symlink("selvanto", home + "/selvanto") == 0; },
                     "Too many levels of symbolic links"},
        UnusableCase{"FavouritesIsAFifo",
                     [](const QByteArray& home) {
                         // The folder has to exist before the FIFO can be made in it, so this case
                         // puts back what the test has just removed.
                         return ::mkdir(home + "/selvanto", 0700) == 0
                             && ::mkfifo(home + "/selvanto/favourites", 0600) == 0;
                     },
                     "favourites' is a FIFO, not a regular file"}),
    CaseName());

} // namespace
