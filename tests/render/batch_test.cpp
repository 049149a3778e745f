/*
 * Runs the renderer as a separate process and checks what it leaves behind: the files in its
 * working folder, the JSON lines on standard output and its messages. Tests that write pictures
 * start in a temporary folder of their own, so a folder listing shows just that run's files. Names
 * and seeds are checked against fixed lists, while thread counts are checked by running the same
 * arguments twice and comparing lines and file bytes. The last test drives QProcess itself,
 * because its run is stopped early.
 */
#include "tests/support/renderer_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Splitting at newlines leaves an empty piece after the last one, which is skipped. A line that is
// not a JSON object still gives an entry, an empty object, so it shows up in the tests as a
// missing field and not as a missing line.
std::vector<QJsonObject> ParamsLines(const QByteArray& output)
{
    std::vector<QJsonObject> lines;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.isEmpty())
            lines.push_back(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

// Seeds count milliseconds of a day, 86400000 in all, so four pictures from 86399998 take the
// seeds 86399998, 86399999, 0 and 1.
TEST(Batch, NamesEachFileAfterItsSeedAndWrapsAtMidnight)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const RendererRun run = RunRenderer({QStringLiteral("--seed"), QStringLiteral("86399998"), QStringLiteral("--count"),
                                         QStringLiteral("4"), QStringLiteral("--threads"), QStringLiteral("3"),
                                         QStringLiteral("--params"), QStringLiteral("-o"), QStringLiteral("p{seed}.png")},
                                        scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);

    // These stand in name order, so p0 and p1 come first although they are drawn last. The
    // parameter lines below are expected in seed order instead.
    QStringList expectedFiles{QStringLiteral("p0.png"), QStringLiteral("p1.png"), QStringLiteral("p86399998.png"),
                              QStringLiteral("p86399999.png")};
    EXPECT_EQ(FolderEntries(scratch.path()), expectedFiles);

    const std::vector<QJsonObject> lines = ParamsLines(run.standardOutput);
    const std::vector<qint64> seeds{86399998, 86399999, 0, 1};
    // Has to stop the test on a mismatch, since the loop indexes lines by the positions in seeds.
    ASSERT_EQ(lines.size(), seeds.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        // The default of -1 is no valid seed, so a missing field cannot pass for the expected seed
        // 0.
        EXPECT_EQ(lines[i][QStringLiteral("seed")].toInteger(-1), seeds[i]);
        EXPECT_EQ(lines[i][QStringLiteral("output")].toString(), QStringLiteral("p%1.png").arg(seeds[i]));
    }
}

// The padded form makes names that sort in the order of the seeds.
TEST(Batch, PadsTheSeedToEightDigitsWhereAsked)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Seeds 9 and 10 differ in their number of digits: unpadded, 10 would sort before 9, while
    // 00000009 sorts before 00000010. The name also holds both forms at once, so each must be
    // replaced on its own.
    const RendererRun run = RunRenderer({QStringLiteral("--seed"), QStringLiteral("9"), QStringLiteral("--count"),
                                         QStringLiteral("2"), QStringLiteral("-o"), QStringLiteral("p_{seed:08}_{seed}.png")},
                                        scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_EQ(FolderEntries(scratch.path()), (QStringList{QStringLiteral("p_00000009_9.png"), QStringLiteral("p_00000010_10.png")}));
}

// Pictures are shared out to threads in whatever order they finish; the
// files and the parameter lines must not show it.
TEST(Batch, ThreadsGiveTheSameFilesAndLinesAsOneByOne)
{
    QTemporaryDir oneByOne;
    QTemporaryDir parallel;
    ASSERT_TRUE(oneByOne.isValid() && parallel.isValid());
    // The option --threads stands last without its value, so that each run below appends its own.
    // Seven pictures do not divide evenly among five threads.
    const QStringList arguments{QStringLiteral("--seed"), QStringLiteral("4242"), QStringLiteral("--count"), QStringLiteral("7"),
                                QStringLiteral("--extra"), QStringLiteral("--params"), QStringLiteral("-o"),
                                QStringLiteral("picture-{seed}.png"), QStringLiteral("--threads")};

    const RendererRun sequential = RunRenderer(arguments + QStringList{QStringLiteral("1")}, oneByOne.path());
    const RendererRun threaded = RunRenderer(arguments + QStringList{QStringLiteral("5")}, parallel.path());
    // Both exit codes are checked before anything is compared, because two runs that failed alike
    // could also print the same output.
    ASSERT_EQ(sequential.exitCode, 0) << qPrintable(sequential.standardError);
    ASSERT_EQ(threaded.exitCode, 0) << qPrintable(threaded.standardError);

    EXPECT_EQ(threaded.standardOutput, sequential.standardOutput);
    const QStringList files = FolderEntries(oneByOne.path());
    // Pins the number of files, as the loop below would pass without comparing anything if the
    // list were empty.
    EXPECT_EQ(files.size(), 7);
    EXPECT_EQ(FolderEntries(parallel.path()), files);
    for (const QString& file : files)
        EXPECT_EQ(FileBytes(parallel.filePath(file)), FileBytes(oneByOne.filePath(file))) << qPrintable(file);
}

// One picture's frames are traced on the threads left over; its file and
// counts must not show it.
TEST(Batch, OnePictureOnManyThreadsIsTheSameAsOnOne)
{
    QTemporaryDir oneThread;
    QTemporaryDir manyThreads;
    ASSERT_TRUE(oneThread.isValid() && manyThreads.isValid());
    // Without --count a single picture is drawn, so the output name needs no {seed}.
    const QStringList arguments{QStringLiteral("--seed"), QStringLiteral("4242"), QStringLiteral("--extra"), QStringLiteral("--intensify"),
                                QStringLiteral("--params"), QStringLiteral("-o"), QStringLiteral("picture.png"), QStringLiteral("--threads")};

    const RendererRun alone = RunRenderer(arguments + QStringList{QStringLiteral("1")}, oneThread.path());
    const RendererRun shared = RunRenderer(arguments + QStringList{QStringLiteral("8")}, manyThreads.path());
    ASSERT_EQ(alone.exitCode, 0) << qPrintable(alone.standardError);
    ASSERT_EQ(shared.exitCode, 0) << qPrintable(shared.standardError);
    EXPECT_EQ(shared.standardOutput, alone.standardOutput);
    EXPECT_EQ(FileBytes(manyThreads.filePath(QStringLiteral("picture.png"))), FileBytes(oneThread.filePath(QStringLiteral("picture.png"))));
}

// The placeholder is filled in for a single picture too, not just in runs with --count.
TEST(Batch, SeedInTheNameOfASinglePicture)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const RendererRun run = RunRenderer({QStringLiteral("--seed"), QStringLiteral("77"), QStringLiteral("-o"),
                                         QStringLiteral("seed-{seed}.png")},
                                        scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("seed-77.png")});
}

// The first seed depends on when the test runs, so only its range is checked, and the others are
// checked relative to it. Started in the last millisecond of the day, the run would give 86399999,
// 0 and 1, which the remainder allows for. Without -o the parameter lines are all that is looked
// at.
TEST(Batch, WithoutSeedStartsFromTheClockAndCountsOn)
{
    const RendererRun run = RunRenderer({QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--params")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    const std::vector<QJsonObject> lines = ParamsLines(run.standardOutput);
    ASSERT_EQ(lines.size(), 3u);
    const qint64 first = lines[0][QStringLiteral("seed")].toInteger(-1);
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 86400000);
    for (qint64 i = 1; i < 3; ++i)
        EXPECT_EQ(lines[static_cast<std::size_t>(i)][QStringLiteral("seed")].toInteger(-1), (first + i) % 86400000);
}

// A run of many pictures checks every output name before drawing the first;
// it says so at once, also off a terminal, instead of starting in silence.
TEST(Batch, SaysItChecksManyNamesBeforeDrawing)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The process is driven by hand because the test needs only its first message and must not
    // wait for a million pictures.
    QProcess renderer;
    renderer.setWorkingDirectory(scratch.path());
    renderer.start(QStringLiteral(SELVANTO_RENDER_PROGRAM),
                   {QStringLiteral("--seed"), QStringLiteral("0"), QStringLiteral("--count"), QStringLiteral("1000000"),
                    QStringLiteral("--threads"), QStringLiteral("1"), QStringLiteral("-o"), QStringLiteral("p{seed:08}.png")});
    // waitForReadyRead waits on the current read channel, which is standard output unless changed,
    // and the message comes on standard error.
    renderer.setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(renderer.waitForStarted());
    QByteArray said;
    constexpr int DeadlineMs = 60000;
    // The line may arrive in pieces, so reading goes on until a newline is there. The wait fails
    // when the process ends or stays silent for the deadline, which applies to each wait and not
    // to the whole loop.
    while (!said.contains('\n') && renderer.waitForReadyRead(DeadlineMs))
        said += renderer.readAllStandardError();
    said += renderer.readAllStandardError();
    // Killing only asks for the end; waiting for it makes sure the process is gone before its
    // working folder is removed.
    renderer.kill();
    renderer.waitForFinished();
    EXPECT_TRUE(said.startsWith("selvanto-render: checking the 1000000 output names before drawing\n")) << said.constData();
}

} // namespace
