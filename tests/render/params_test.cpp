/*
 * Runs the renderer as a child process in a fresh scratch folder and checks the JSON line that
 * --params prints. The parameterized test feeds it sets of options and compares seed, options,
 * draws and counts with what those options call for. The other test closes the loop: it draws a
 * picture from a seed, hands the reported draws to a second run, then compares the two images and
 * reads back the parameters stored in the first file.
 */
#include "picture_files/picture_metadata.h"
#include "tests/support/case_name.h"
#include "tests/support/file_parameters.h"
#include "tests/support/renderer_process.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using picture_files::ParametersKeyword;

namespace {

struct ParamsCase
{
    const char* name;
    QStringList arguments;
    bool extra;
    bool intensify;
    QJsonValue seed;        // Undefined: whatever the clock gave
    std::vector<int> draws; // empty: whatever the seed gave, drawCount of them
    // Checked even when draws is empty: 5 for a picture without the extra option, 9 with it.
    std::size_t drawCount;
    // 751 in the cases without intensify, 1501 in those with it; extra makes no difference.
    int repaints;
};

class ParamsTest : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(ParamsTest, OneLinePerPictureDescribingItAndNoImage)
{
    const ParamsCase& expected = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const RendererRun run = RunRenderer(expected.arguments + QStringList{QStringLiteral("--params")}, scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_TRUE(FolderEntries(scratch.path()).isEmpty());

    // A single newline, and that one at the end, means the output is one whole line.
    ASSERT_EQ(run.standardOutput.count('\n'), 1);
    ASSERT_TRUE(run.standardOutput.endsWith('\n'));
    QJsonParseError error;
    const QJsonObject params = QJsonDocument::fromJson(run.standardOutput, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());

    // The clock's seed cannot be foretold, so its range is checked instead: a day has 24 * 60 * 60
    // * 1000 = 86400000 milliseconds, the first value too large. A seed that is missing or not an
    // integer turns into -1 and fails the lower bound.
    if (expected.seed.isUndefined()) {
        EXPECT_TRUE(params[QStringLiteral("seed")].isDouble());
        EXPECT_GE(params[QStringLiteral("seed")].toInteger(-1), 0);
        EXPECT_LT(params[QStringLiteral("seed")].toInteger(-1), 86400000);
    } else {
        EXPECT_EQ(params[QStringLiteral("seed")], expected.seed);
    }
    EXPECT_EQ(params[QStringLiteral("extra")], QJsonValue(expected.extra));
    EXPECT_EQ(params[QStringLiteral("intensify")], QJsonValue(expected.intensify));

    const QJsonArray draws = params[QStringLiteral("draws")].toArray();
    // Must end the test on a mismatch, since the loop below uses positions in this array to index
    // expected.draws.
    ASSERT_EQ(static_cast<std::size_t>(draws.size()), expected.drawCount);
    for (qsizetype i = 0; i < draws.size(); ++i) {
        EXPECT_TRUE(draws[i].isDouble());
        if (!expected.draws.empty()) {
            EXPECT_EQ(draws[i].toInteger(-1), expected.draws[static_cast<std::size_t>(i)]) << "draw " << i;
        }
    }

    EXPECT_EQ(params[QStringLiteral("repaints")].toInteger(-1), expected.repaints);
    const qint64 points = params[QStringLiteral("points")].toInteger(-1);
    const qint64 inside = params[QStringLiteral("inside")].toInteger(-1);
    // A missing "inside" reads as -1 and fails here; a missing "points" then fails the next check.
    EXPECT_GE(inside, 0);
    EXPECT_GE(points, inside);
    // These runs were given no -o, so there is no file for the line to name.
    EXPECT_FALSE(params.contains(QStringLiteral("output")));
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, ParamsTest,
    ::testing::Values(
        ParamsCase{"Clock", {}, false, false, QJsonValue(QJsonValue::Undefined), {}, 5, 751},
        ParamsCase{"Seed", {"--seed", "0"}, false, false, QJsonValue(0), {}, 5, 751},
        ParamsCase{"SeedIntensified", {"--seed", "86399999", "--intensify"}, false, true, QJsonValue(86399999), {}, 5, 1501},
        ParamsCase{"SeedExtra", {"--seed", "123", "--extra"}, true, false, QJsonValue(123), {}, 9, 751},
        ParamsCase{"Draws", {"--draws", "9999,1,0,0,199"}, false, false, QJsonValue(QJsonValue::Null), {9999, 1, 0, 0, 199}, 5, 751},
        ParamsCase{"DrawsBothOptions",
                   {"--draws", "17,0,24,3,12,0,1,150,7", "--extra", "--intensify"},
                   true,
                   true,
                   QJsonValue(QJsonValue::Null),
                   {17, 0, 24, 3, 12, 0, 1, 150, 7},
                   9,
                   1501}),
    CaseName());

// The draws a seeded picture reports are a complete recipe: given back as
// --draws they draw the same picture.
TEST(Params, DrawsOfASeedRedrawItsPicture)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QStringList seeded{QStringLiteral("--seed"), QStringLiteral("31415926"), QStringLiteral("--extra")};
    const RendererRun first = RunRenderer(seeded + QStringList{QStringLiteral("--params"), QStringLiteral("-o"),
                                                               QStringLiteral("seeded.png")},
                                          scratch.path());
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.standardError);

    QJsonObject params = QJsonDocument::fromJson(first.standardOutput).object();
    QStringList draws;
    for (const QJsonValue draw : params[QStringLiteral("draws")].toArray())
        draws << QString::number(draw.toInteger());
    // --extra has to be given again: the list carries bare numbers, and nine of them go with that
    // option.
    const RendererRun again = RunRenderer({QStringLiteral("--extra"), QStringLiteral("--draws"), draws.join(QLatin1Char(',')),
                                           QStringLiteral("-o"), QStringLiteral("drawn.png")},
                                          scratch.path());
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.standardError);

    const QImage seededImage(scratch.filePath(QStringLiteral("seeded.png")));
    const QImage drawnImage(scratch.filePath(QStringLiteral("drawn.png")));
    // Two null images compare equal, so a picture that failed to load must be ruled out before the
    // comparison.
    ASSERT_FALSE(seededImage.isNull());
    EXPECT_EQ(drawnImage, seededImage);

    // The file carries the same description, for whoever finds it later.
    EXPECT_EQ(QJsonDocument::fromJson(seededImage.text(QLatin1String(ParametersKeyword)).toUtf8()).object(), FileParameters(params));
}

} // namespace
