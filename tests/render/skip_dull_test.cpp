/*
 * Checks that --skip-dull passes over dull pictures and goes on until it has delivered the number
 * asked for, in the order of the seeds. The tests rest on fixed seeds whose verdict with --extra
 * is known, and confirm it before they look at what skipping does: one through DullWithExtra in
 * this process, the other through a plain run of the program. A change in the measures then shows
 * as a failed premise, not as a puzzling list of files.
 */
#include "generator/seeded_random.h"
#include "measures/dull_verdict.h"
#include "measures/picture_measures.h"
#include "tests/support/renderer_process.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Measures the drawing in this process, without writing a picture. The extra formula is switched
// on to match the --extra of the runs, as the verdict holds for a seed together with its options.
bool DullWithExtra(std::uint32_t seed)
{
    generator::SeededRandom random(seed);
    generator::RunOptions options;
    options.extraFormula = true;
    return measures::IsDull(measures::MeasureDrawing(random, options));
}

std::vector<QJsonObject> ParamsLines(const QByteArray& output)
{
    std::vector<QJsonObject> lines;
    for (const QByteArray& line : output.split('\n')) {
        // The output ends in a line break, so splitting "a\nb\n" gives a, b and an empty piece,
        // which is no line. A line that is not JSON still counts, as an empty object, and fails
        // the later checks.
        if (!line.isEmpty())
            lines.push_back(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

// The last millisecond of the day draws a faint arc with --extra: the run
// passes over it to midnight, and its threads keep the seeds in order.
TEST(SkipDull, RendersTheFirstFinePicturesAndWrapsAtMidnight)
{
    ASSERT_TRUE(DullWithExtra(86399999));
    for (const std::uint32_t seed : {86399997u, 86399998u, 0u, 1u})
        ASSERT_FALSE(DullWithExtra(seed)) << seed;

    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Four fine pictures take five seeds: 86399997, 86399998, the dull 86399999, then 0 and 1.
    // With three threads at work, pictures may finish out of order, which the lines printed must
    // not show.
    const RendererRun run = RunRenderer({QStringLiteral("--seed"), QStringLiteral("86399997"), QStringLiteral("--count"),
                                         QStringLiteral("4"), QStringLiteral("--extra"), QStringLiteral("--skip-dull"),
                                         QStringLiteral("--threads"), QStringLiteral("3"), QStringLiteral("--params"),
                                         QStringLiteral("-o"), QStringLiteral("p{seed}.png")},
                                        scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_EQ(run.standardError, QStringLiteral("selvanto-render: skipped 1 dull picture\n"));
    // The folder lists names in text order, not in the order of rendering. No file may be left for
    // the skipped seed.
    EXPECT_EQ(FolderEntries(scratch.path()), (QStringList{QStringLiteral("p0.png"), QStringLiteral("p1.png"),
                                                          QStringLiteral("p86399997.png"), QStringLiteral("p86399998.png")}));
    const std::vector<QJsonObject> lines = ParamsLines(run.standardOutput);
    const std::vector<qint64> seeds{86399997, 86399998, 0, 1};
    ASSERT_EQ(lines.size(), seeds.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        // The defaults, -1 here and true below, are the wrong answers, so a missing key fails
        // instead of passing unseen.
        EXPECT_EQ(lines[i][QStringLiteral("seed")].toInteger(-1), seeds[i]);
        EXPECT_FALSE(lines[i][QStringLiteral("dull")].toBool(true));
    }
}

// Two pictures that are entirely black in a row with --extra.
TEST(SkipDull, PassesOverABlackPicture)
{
    // Without --skip-dull the same seed is still drawn and reported, which shows that the verdict
    // alone drops nothing.
    const RendererRun plain = RunRenderer({QStringLiteral("--seed"), QStringLiteral("16588807"), QStringLiteral("--extra"),
                                           QStringLiteral("--params")});
    ASSERT_EQ(plain.exitCode, 0) << qPrintable(plain.standardError);
    const QJsonObject black = QJsonDocument::fromJson(plain.standardOutput).object();
    EXPECT_EQ(black[QStringLiteral("lit")].toInteger(-1), 0);
    EXPECT_TRUE(black[QStringLiteral("dull")].toBool(false));

    const RendererRun skipping = RunRenderer({QStringLiteral("--seed"), QStringLiteral("16588807"), QStringLiteral("--extra"),
                                              QStringLiteral("--skip-dull"), QStringLiteral("--params")});
    ASSERT_EQ(skipping.exitCode, 0) << qPrintable(skipping.standardError);
    EXPECT_EQ(skipping.standardError, QStringLiteral("selvanto-render: skipped 1 dull picture\n"));
    // One picture is asked for, so passing over 16588807 moves on to the next seed and the output
    // is again a single JSON object.
    EXPECT_EQ(QJsonDocument::fromJson(skipping.standardOutput).object()[QStringLiteral("seed")].toInteger(-1), 16588808);
}

} // namespace
