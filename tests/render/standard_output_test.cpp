/*
 * Runs the renderer with its results going to standard output and checks both outcomes. When the
 * writing works, the bytes piped out equal those of a file made from the same arguments; when the
 * device is full, the run ends with an error instead of a false success. The failing cases come
 * from a table, so each kind of output is a test of its own.
 */
#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/renderer_process.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// "-o -" is the PNG on standard output, for a pipe: the very file -o FILE
// writes, and nothing else there.
TEST(PngOutput, DashWritesTheSameFileToStandardOutput)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Shared by both runs, so that they differ only in where the PNG goes. The seed is noon: 12 *
    // 60 * 60 * 1000.
    const QStringList picture{QStringLiteral("--seed"), QStringLiteral("43200000"), QStringLiteral("--extra")};
    const RendererRun toFile = RunRenderer(picture + QStringList{QStringLiteral("-o"), QStringLiteral("noon.png")},
                                           scratch.path());
    ASSERT_EQ(toFile.exitCode, 0) << qPrintable(toFile.standardError);
    const RendererRun piped = RunRenderer(picture + QStringList{QStringLiteral("-o"), QStringLiteral("-")}, scratch.path());
    ASSERT_EQ(piped.exitCode, 0) << qPrintable(piped.standardError);
    EXPECT_TRUE(piped.standardError.isEmpty()) << qPrintable(piped.standardError);

    QFile file(scratch.filePath(QStringLiteral("noon.png")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(piped.standardOutput, file.readAll());
    // Also shows that the dash was not taken for the name of a file.
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("noon.png")});
}

// One row of the table: CaseName reads the name for the test's title, and the arguments go to the
// program unchanged.
struct FullOutputCase
{
    const char* name;
    QStringList arguments;
};

class FullStandardOutput : public testing::TestWithParam<FullOutputCase>
{
};

// Standard output on a full device: every write and the last flush are
// checked, so the run fails in one line instead of losing its output with
// status 0.
TEST_P(FullStandardOutput, FailsInOneLine)
{
    QProcess process;
    // /dev/full opens like any file but refuses each write with ENOSPC. The redirection has to be
    // set before the start, and RunRenderer offers none, hence the process of its own.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(SELVANTO_RENDER_PROGRAM), GetParam().arguments);
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString said = QString::fromUtf8(process.readAllStandardError());
    // Checked as well as the exit code, which means nothing after a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1) << qPrintable(said);
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << qPrintable(said);
    EXPECT_TRUE(said.startsWith(QStringLiteral("selvanto-render: cannot write the "))) << qPrintable(said);
    EXPECT_TRUE(said.contains(QStringLiteral("to standard output: No space left on device"))) << qPrintable(said);
}

// One line, twenty lines and a binary picture: the error must be caught whatever the amount and
// kind of output.
INSTANTIATE_TEST_SUITE_P(
    Renderer, FullStandardOutput,
    testing::Values(FullOutputCase{"Params", {QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--params")}},
                    FullOutputCase{"ParamsOfMany",
                                   {QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--count"),
                                    QStringLiteral("20"), QStringLiteral("--params")}},
                    FullOutputCase{"Png", {QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("-o"), QStringLiteral("-")}}),
    CaseName());

} // namespace
