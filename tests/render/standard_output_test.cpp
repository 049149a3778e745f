#include "tests/support/files.h"
#include "tests/support/renderer_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// "-o -" is the PNG on standard output, for a pipe: the very file -o FILE
// writes, and nothing else there.
TEST(PngOutput, DashWritesTheSameFileToStandardOutput)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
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
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("noon.png")});
}

} // namespace
