/*
 * Checks that a PNG written by the renderer holds all that --from needs to draw it again. The
 * round trip renders a picture, renders it again from that file alone, and compares the printed
 * parameters, the pixels and the text stored in both files. A second test gives --from a file that
 * is no PNG and expects a refusal that leaves the folder as it was.
 */
#include "picture_files/picture_metadata.h"
#include "tests/support/case_name.h"
#include "tests/support/file_parameters.h"
#include "tests/support/renderer_process.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using picture_files::ParametersKeyword;
using picture_files::SoftwareKeyword;

namespace {

// Expects the output of a run with one picture: the whole text is parsed as one document, so two
// lines would give an empty object. FileParameters brings the line to the form that is compared
// with a file's own text.
QJsonObject ParamsLine(const QByteArray& output)
{
    return FileParameters(QJsonDocument::fromJson(output).object());
}

// The format is named, so the file is read as a PNG whatever its name or content suggests. A
// keyword that is absent gives an empty string.
QString TextOf(const QString& fileName, const char* keyword)
{
    QImageReader reader(fileName, "png");
    return reader.text(QLatin1String(keyword));
}

struct RoundTrip
{
    const char* name;
    QStringList arguments; // how the first picture is chosen
};

class MetadataRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// A picture drawn again from its file is the same picture with the same
// parameters, and its file says so again.
TEST_P(MetadataRoundTrip, FromGivesTheSamePictureAndParameters)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const RendererRun first = RunRenderer(
        GetParam().arguments + QStringList{QStringLiteral("--params"), QStringLiteral("-o"), QStringLiteral("first.png")},
        scratch.path());
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.standardError);
    // No seed, draws, option or scale is repeated here, so whatever the second picture shares with
    // the first came from the file.
    const RendererRun again = RunRenderer({QStringLiteral("--from"), QStringLiteral("first.png"), QStringLiteral("--params"),
                                           QStringLiteral("-o"), QStringLiteral("again.png")},
                                          scratch.path());
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.standardError);

    const QJsonObject params = ParamsLine(first.standardOutput);
    EXPECT_EQ(ParamsLine(again.standardOutput), params);
    const QString firstFile = scratch.filePath(QStringLiteral("first.png"));
    const QString againFile = scratch.filePath(QStringLiteral("again.png"));
    EXPECT_EQ(QImage(againFile), QImage(firstFile));
    // Two images that failed to load are both null and compare equal, so the comparison above
    // proves something only together with this.
    EXPECT_FALSE(QImage(firstFile).isNull());
    for (const QString& file : {firstFile, againFile}) {
        EXPECT_EQ(TextOf(file, SoftwareKeyword), QStringLiteral("Selvanto " SELVANTO_VERSION));
        // The second file must carry the parameters as well, so that it could serve --from in its
        // turn.
        EXPECT_EQ(QJsonDocument::fromJson(TextOf(file, ParametersKeyword).toUtf8()).object(), params);
    }
}

// Covers both ways to choose a picture, with and without each option. The draws are five numbers
// for a plain picture and nine with --extra, and the cases with --scale show that the scale comes
// back from the file too. Seed 86399999 is the last one of the day.
INSTANTIATE_TEST_SUITE_P(
    Renderer, MetadataRoundTrip,
    ::testing::Values(RoundTrip{"Seed", {"--seed", "1000"}},
                      RoundTrip{"SeedExtraIntensified", {"--seed", "86399999", "--extra", "--intensify"}},
                      RoundTrip{"Draws", {"--draws", "9999,1,0,0,199", "--intensify"}},
                      RoundTrip{"DrawsExtra", {"--draws", "17,0,24,3,12,0,1,150,7", "--extra"}},
                      RoundTrip{"SeedTimesThree", {"--seed", "1000", "--scale", "3"}},
                      RoundTrip{"DrawsExtraIntensifiedTimesEight", {"--draws", "17,0,24,3,12,0,1,150,7", "--extra", "--intensify", "--scale", "8"}}),
    CaseName());

// Every fault of a picture file is the reader's (tests/picture_files); the
// renderer says it as it says every refusal, and writes none of the files
// asked for.
TEST(FromOption, BadFileIsRefusedInOneLineExitTwoAndNothingWritten)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QFile bad(scratch.filePath(QStringLiteral("bad")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Names a valid seed, but as plain JSON text, so it is the kind of file that is refused and
    // not the parameters.
    bad.write("{\"seed\": 1000}\n");
    // Closing writes out the buffered text before the renderer opens the file.
    bad.close();

    // Asks for a picture and an animation, so that the check below covers both kinds of output.
    const RendererRun run = RunRenderer({QStringLiteral("--from"), QStringLiteral("bad"), QStringLiteral("-o"),
                                         QStringLiteral("out.png"), QStringLiteral("--animate"), QStringLiteral("out.gif")},
                                        scratch.path());
    ExpectRefusedInOneLine(run);
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("selvanto-render: --from: 'bad' is not a PNG file")))
        << qPrintable(run.standardError);
    // Only the input is left, so neither output was started before the refusal.
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("bad")});
}

} // namespace
