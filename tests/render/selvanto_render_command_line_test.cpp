/*
 * Checks how a command line of selvanto-render becomes a request. Most tests hand their arguments
 * to the parser inside the test process through Parse and compare the fields of the request or the
 * action it returns; the help and version test starts the real program, since what it prints and
 * its exit status show only from outside. Empty fields matter as much as filled ones: a request
 * without a first seed is what TakeTheClocksSeed may later complete. The default thread count
 * follows the calling thread's CPU affinity, so a test that narrows that mask has to put it back.
 */
#include "render/selvanto_render_command_line.h"
#include "picture/usage_error.h"
#include "tests/support/renderer_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>

#include <sys/stat.h>

using render::Command;
using render::CommandAction;
using render::ParseCommandLine;
using render::RenderRequest;

namespace {

// The parser takes the program's name as its first argument, as argv has it, so it is put in front
// here and the tests list only options.
Command Parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("selvanto-render"));
    return ParseCommandLine(arguments);
}

// The cores this thread may run on, which taskset or a container may make
// fewer than the machine has.
unsigned AllowedCores()
{
    cpu_set_t allowed;
    // Cleared first, so that a failed call below counts 0 cores instead of whatever the memory
    // held.
    CPU_ZERO(&allowed);
    // Process id 0 stands for the calling thread.
    EXPECT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    return static_cast<unsigned>(CPU_COUNT(&allowed));
}

TEST(CommandLine, SeedAndOutputMakeOnePicture)
{
    const RenderRequest request = Parse({QStringLiteral("--seed"), QStringLiteral("86399999"), QStringLiteral("-o"),
                                         QStringLiteral("a.png")})
                                      .request;
    // 24 * 60 * 60 * 1000 - 1: the last millisecond of a day must still be taken as a seed.
    EXPECT_EQ(request.firstSeed, 86399999u);
    EXPECT_FALSE(request.draws);
    EXPECT_EQ(request.count, 1u);
    EXPECT_EQ(request.outputPattern, QStringLiteral("a.png"));
    EXPECT_FALSE(request.printParams);
    EXPECT_FALSE(request.options.extraFormula);
    EXPECT_FALSE(request.options.intensify);
    EXPECT_EQ(request.threads, AllowedCores());
}

TEST(CommandLine, ThreadsDefaultToTheCoresTheProcessMayRunOn)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    // Takes the lowest core this thread may use. Core 0 may be outside the mask, and asking for it
    // alone would then fail. The search ends because a running thread has at least one core.
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // Only the number is kept here; it is compared once the mask is restored.
    const unsigned threads = Parse({QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("-o"),
                                    QStringLiteral("a.png")})
                                 .request.threads;
    // Put back before the result is checked: the tests that follow in this process, and the
    // programs they start, would otherwise inherit the single core.
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(threads, 1u);
}

TEST(CommandLine, DrawsFollowTheOptions)
{
    const RenderRequest request = Parse({QStringLiteral("--extra"), QStringLiteral("--intensify"), QStringLiteral("--draws"),
                                         QStringLiteral("1,2,3,4,5,0,1,2,3"), QStringLiteral("--params")})
                                      .request;
    EXPECT_TRUE(request.options.extraFormula);
    EXPECT_TRUE(request.options.intensify);
    EXPECT_EQ(request.draws, (std::vector<int>{1, 2, 3, 4, 5, 0, 1, 2, 3}));
    // Draws name the picture in place of a seed, so none is filled in. Asking for the parameters
    // is output enough, and the file pattern may stay empty.
    EXPECT_FALSE(request.firstSeed);
    EXPECT_TRUE(request.printParams);
    EXPECT_TRUE(request.outputPattern.isEmpty());
}

TEST(CommandLine, CountWithoutSeedLeavesTheSeedToTheClock)
{
    const RenderRequest request = Parse({QStringLiteral("--count"), QStringLiteral("86400000"), QStringLiteral("--threads"),
                                         QStringLiteral("3"), QStringLiteral("--output"), QStringLiteral("p{seed}.png")})
                                      .request;
    // Empty rather than 0, because 0 is a seed of its own: midnight. The count is one picture for
    // each of a day's 86400000 milliseconds.
    EXPECT_FALSE(request.firstSeed);
    EXPECT_EQ(request.count, 86400000u);
    EXPECT_EQ(request.threads, 3u);
}

// The clock's seed fills in only where nothing else names the picture.
TEST(CommandLine, OnlyAPictureNamedByNothingTakesTheClocksSeed)
{
    // Differs from the seed 0 typed below, so a replaced seed cannot go unnoticed.
    constexpr std::uint32_t Clock = 4242;
    RenderRequest unnamed = Parse({QStringLiteral("--params")}).request;
    render::TakeTheClocksSeed(unnamed, Clock);
    EXPECT_EQ(unnamed.firstSeed, Clock);

    // Seed 0 is the edge case: a test of the seed's value instead of its presence would take it
    // for missing and put 4242 there.
    RenderRequest seeded = Parse({QStringLiteral("--seed"), QStringLiteral("0"), QStringLiteral("--params")}).request;
    render::TakeTheClocksSeed(seeded, Clock);
    EXPECT_EQ(seeded.firstSeed, 0u);

    RenderRequest drawn = Parse({QStringLiteral("--draws"), QStringLiteral("1,0,0,1,1"), QStringLiteral("--params")}).request;
    render::TakeTheClocksSeed(drawn, Clock);
    EXPECT_FALSE(drawn.firstSeed);

    // Built by hand, so no file has to be read: two default entries are enough to say that
    // something names the pictures.
    RenderRequest favourites;
    favourites.favourites.resize(2);
    render::TakeTheClocksSeed(favourites, Clock);
    EXPECT_FALSE(favourites.firstSeed);
}

TEST(CommandLine, AnimationTakesItsFileAndRate)
{
    const RenderRequest animated = Parse({QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--animate"),
                                          QStringLiteral("growth-{seed}.WebP"), QStringLiteral("--fps"), QStringLiteral("25")})
                                       .request;
    // The pattern is kept as typed: {seed} is not yet replaced, and the mixed case of the ending
    // is accepted and left alone.
    EXPECT_EQ(animated.animationPattern, QStringLiteral("growth-{seed}.WebP"));
    EXPECT_EQ(animated.framesPerSecond, 25);
    EXPECT_TRUE(animated.outputPattern.isEmpty());
    EXPECT_FALSE(animated.printParams);

    const RenderRequest byDefault = Parse({QStringLiteral("--animate"), QStringLiteral("a.gif")}).request;
    EXPECT_EQ(byDefault.framesPerSecond, 50);
}

// Opening a FIFO for reading would wait for a writer that never comes.
TEST(CommandLine, FromRefusesAFifoUnopened)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString fifo = scratch.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    try {
        Parse({QStringLiteral("--from"), fifo, QStringLiteral("--params")});
        // Reached only when the parser throws nothing. An exception of another type leaves the
        // test body, and GoogleTest reports that as a failure too.
        ADD_FAILURE() << "a FIFO was taken for a picture";
    } catch (const picture::UsageError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("--from: cannot read '%1': it is a FIFO, not a regular file").arg(fifo));
    }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse)
{
    // The seed comes first and no output is named, yet the action is help: neither the order nor
    // an incomplete request gets in its way.
    EXPECT_EQ(Parse({QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("--help")}).action, CommandAction::ShowHelp);
    EXPECT_EQ(Parse({QStringLiteral("-v")}).action, CommandAction::ShowVersion);
}

TEST(CommandLine, ProgramPrintsItsHelpAndTheProjectVersion)
{
    const RendererRun help = RunRenderer({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // The program's name, not the path it was started by.
    EXPECT_TRUE(help.standardOutput.startsWith("Usage: selvanto-render [options]\n")) << help.standardOutput.left(80).toStdString();
    // Each name is looked for anywhere in the text, so the wording and order of the help may
    // change without breaking the test.
    for (const char* option : {"--seed", "--extra", "--intensify", "--draws", "--from", "--output", "--animate", "--fps", "--count",
                               "--threads", "--params"})
        EXPECT_TRUE(help.standardOutput.contains(option)) << option;

    const RendererRun version = RunRenderer({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // The version macro is a string literal, joined to its neighbours at compile time. The whole
    // output is compared, so an extra line would fail.
    EXPECT_EQ(version.standardOutput, QByteArray("selvanto-render " SELVANTO_VERSION "\n"));
}

} // namespace
