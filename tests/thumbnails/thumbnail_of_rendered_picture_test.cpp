/*
 * Compares thumbnails with the renderer's own output. Each case runs the renderer as a separate
 * process, reads back its PNG and shrinks it with a second writing of the rule, so that an error
 * in BrightestOfBlocks is not repeated in the expected image. The second test then holds the
 * drawer's threaded path to what DrawThumbnail gives directly.
 */
#include "thumbnails/brightest_shrink.h"
#include "thumbnails/draw_thumbnail.h"
#include "thumbnails/thumbnail_drawer.h"

#include "tests/support/case_name.h"
#include "tests/support/renderer_process.h"

#include <QImage>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One picture told twice, as the renderer's command line and as a recipe; the two must agree or
// the comparison means nothing.
struct RenderedCase
{
    const char* name;
    QStringList arguments;
    picture::PictureRecipe recipe;
};

picture::PictureRecipe Seeded(std::uint32_t seed, bool extra, bool intensify)
{
    picture::PictureRecipe recipe;
    recipe.seed = seed;
    recipe.options.extraFormula = extra;
    recipe.options.intensify = intensify;
    return recipe;
}

// The rule the README states, written out again from the renderer's PNG:
// each 5 x 5 block becomes its brightest pixel by 299 R + 587 G + 114 B, the
// first in reading order on a tie.
QImage ShrinkAsStated(const QImage& picture)
{
    QImage shrunk(picture.width() / 5, picture.height() / 5, QImage::Format_RGB32);
    for (int y = 0; y < shrunk.height(); ++y) {
        for (int x = 0; x < shrunk.width(); ++x) {
            // Starting from the top left pixel and replacing it only by a strictly brighter one
            // keeps the first on a tie.
            QRgb brightest = picture.pixel(5 * x, 5 * y);
            const auto luminance = [](QRgb colour) { return 299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour); };
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 5; ++column) {
                    const QRgb colour = picture.pixel(5 * x + column, 5 * y + row);
                    if (luminance(colour) > luminance(brightest))
                        brightest = colour;
                }
            }
            shrunk.setPixel(x, y, brightest);
        }
    }
    return shrunk;
}

QImage RenderedAndShrunk(const QStringList& arguments)
{
    // The folder and the PNG go when this function returns; the image has been read into memory by
    // then.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("picture.png"));
    const RendererRun run = RunRenderer(arguments + QStringList{QStringLiteral("-o"), file});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    QImage picture(file);
    // A file that is absent or unreadable gives a null image of size 0 x 0, which fails here.
    EXPECT_EQ(picture.size(), QSize(780, 550));
    return ShrinkAsStated(picture);
}

class ThumbnailOfRenderedPicture : public testing::TestWithParam<RenderedCase>
{
};

TEST_P(ThumbnailOfRenderedPicture, IsTheRenderersPngShrunkAsStated)
{
    const QImage expected = RenderedAndShrunk(GetParam().arguments);
    const QImage thumbnail = thumbnails::DrawThumbnail(GetParam().recipe);
    // 780 / 5 = 156 and 550 / 5 = 110. A wrong size ends the test before the pixels are compared.
    ASSERT_EQ(thumbnail.size(), QSize(156, 110));
    EXPECT_EQ(thumbnail.convertToFormat(QImage::Format_RGB32), expected);
}

TEST_P(ThumbnailOfRenderedPicture, IsTheSameFromTheDrawersThreadsAndAtAnyScale)
{
    picture::PictureRecipe larger = GetParam().recipe;
    // Only the scale differs from the case's recipe, so the thumbnail must come out the same.
    larger.options.scale = generator::PictureScale::Whole(2);
    thumbnails::ThumbnailDrawer drawer(2);
    QSignalSpy drawn(&drawer, &thumbnails::ThumbnailDrawer::Drawn);
    drawer.Want({larger});
    ASSERT_TRUE(QTest::qWaitFor([&drawn] { return drawn.count() == 1; }, 60'000));
    // Looked up by the recipe at its own scale, though scale 2 was wanted: it is found only if
    // both give the same key.
    const QImage* thumbnail = drawer.Find(GetParam().recipe);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(*thumbnail, thumbnails::DrawThumbnail(GetParam().recipe));
}

// No seed is set, so the picture is defined by its draws alone.
picture::PictureRecipe Drawn(std::vector<int> draws)
{
    picture::PictureRecipe recipe;
    recipe.draws = std::move(draws);
    return recipe;
}

// Seeds with each setting of the two options, and one picture given by its draws. A new row needs
// its options in both the arguments and the recipe.
const RenderedCase RenderedCases[] = {
    {"Plain", {"--seed", "43210987"}, Seeded(43210987, false, false)},
    {"Extra", {"--seed", "1000", "--extra"}, Seeded(1000, true, false)},
    {"Intensify", {"--seed", "86399999", "--intensify"}, Seeded(86399999, false, true)},
    {"ExtraIntensify", {"--seed", "4242", "--extra", "--intensify"}, Seeded(4242, true, true)},
    {"Draws", {"--draws", "1234,1,0,40,160"}, Drawn({1234, 1, 0, 40, 160})},
};

INSTANTIATE_TEST_SUITE_P(OptionSets, ThumbnailOfRenderedPicture, testing::ValuesIn(RenderedCases), CaseName());

} // namespace
