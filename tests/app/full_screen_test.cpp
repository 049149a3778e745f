/*
 * Drives the main form and its picture area at several sizes and compares what comes out with
 * exact geometry and pixels. The first test goes into full screen and back by key on a live
 * window. The other tests need no window state: they draw a fixed seed, resize the area directly
 * and grab it. For enlargement, a grab taken before the resize is the reference, so the order of
 * those steps matters.
 */
#include "tests/app/form_fixture.h"

#include "app/timage.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QTest>

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

using app::FullScreen;

namespace {

TEST(FullScreen, F11FillsTheScreenWithThePictureAndEscapeLeavesIt)
{
    CreatedForm created;
    TForm1& form = *created.form;
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Saved before F11, so that Escape can be held to the same position and size, not just to a
    // window that is no longer full screen.
    const QRect window = form.geometry();

    QTest::keyClick(form.ExtraFormulaBox(), Qt::Key_F11);
    QTRY_VERIFY_WITH_TIMEOUT(form.isFullScreen() && form.size() == form.screen()->size(), 10000);
    EXPECT_EQ(form.PictureArea()->geometry(), form.rect());
    // The boxes keep their distance from the right edge at any width: 780 - 116 = 664 in the
    // normal window below.
    EXPECT_EQ(form.ExtraFormulaBox()->geometry(), QRect(form.width() - 116, 0, 113, 17));
    EXPECT_EQ(form.IntensifyBox()->geometry(), QRect(form.width() - 116, 16, 97, 17));

    QTest::keyClick(form.ExtraFormulaBox(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!form.isFullScreen() && form.geometry() == window, 10000);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.PictureArea()->geometry(), QRect(0, 0, 780, 550));
    EXPECT_EQ(form.ExtraFormulaBox()->geometry(), QRect(664, 0, 113, 17));
    EXPECT_EQ(form.IntensifyBox()->geometry(), QRect(664, 16, 97, 17));
    // The single run is the picture drawn at creation, so neither key nor the resizing drew a new
    // one.
    EXPECT_EQ(created.random.runs, 1);
}

struct AreaCase
{
    const char* name;
    QSize area;
    QRect picture;
};

class PictureArea : public testing::TestWithParam<AreaCase>
{
};

// Each point of the picture is a square of whole screen pixels, and
// whatever the picture leaves of the area is black.
TEST_P(PictureArea, ScalesThePictureByTheLargestWholeFactorCentredOnBlack)
{
    SeededForm seeded(43210987, {});
    TImage& image = *seeded.form->PictureArea();
    const QImage picture = image.grab().toImage();
    image.resize(GetParam().area);
    const QImage shown = image.grab().toImage();
    // A grab is measured in device pixels. This also stops the test on a scaled display, where the
    // loop below would read the wrong places.
    ASSERT_EQ(shown.size(), GetParam().area);

    const QRect expected = GetParam().picture;
    // Exact because each expected width is a multiple of the picture's 780: 2340 / 780 = 3 for
    // FourK.
    const int scale = expected.width() / picture.width();
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb want = expected.contains(x, y)
                ? picture.pixel((x - expected.left()) / scale, (y - expected.top()) / scale)
                : qRgb(0, 0, 0);
            // The mask drops the alpha byte. Counting mismatches gives one failure for the whole
            // image instead of one per pixel.
            wrong += (shown.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The smaller of the two whole factors wins. For HeightDecides, 2400 / 780 gives 3 but 1500 / 550
// gives 2, so the picture is 1560 x 1100 with margins of (2400 - 1560) / 2 = 420 and (1500 - 1100)
// / 2 = 200.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureArea,
    testing::Values(AreaCase{"PictureSize", {780, 550}, {0, 0, 780, 550}},
                    AreaCase{"TooSmallForTwice", {1024, 768}, {122, 109, 780, 550}},
                    AreaCase{"ExactlyTwice", {1560, 1100}, {0, 0, 1560, 1100}},
                    AreaCase{"WideScreen", {1920, 1200}, {180, 50, 1560, 1100}},
                    AreaCase{"HeightDecides", {2400, 1500}, {420, 200, 1560, 1100}},
                    AreaCase{"FourK", {3840, 2160}, {750, 255, 2340, 1650}}),
    CaseName());

// A screensaver's preview is smaller than the picture: it shows all of it,
// shrunk, rather than its middle.
TEST(PictureArea, ShrinksThePictureIntoASmallerAreaWhole)
{
    SeededForm seeded(43210987, {});
    TImage& image = *seeded.form->PictureArea();
    image.resize(400, 400);
    const QImage shown = image.grab().toImage();
    // 780 x 550 into 400 wide: 400 x 282, centred from row 59.
    const QRect expected(0, 59, 400, 282);
    int litOutside = 0;
    QRect lit;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if ((shown.pixel(x, y) & 0xFFFFFF) == 0)
                continue;
            // Grows the bounding box of all pixels that are not black. The null rectangle it
            // starts from adds nothing to the union.
            lit |= QRect(x, y, 1, 1);
            litOutside += !expected.contains(x, y);
        }
    }
    EXPECT_EQ(litOutside, 0);
    // The picture reaches close to every edge of its area.
    EXPECT_LT(lit.left(), expected.left() + 40);
    // QRect::right() is the last column inside, here 399, so something must be lit beyond column
    // 359.
    EXPECT_GT(lit.right(), expected.right() - 40);
    EXPECT_LT(lit.top(), expected.top() + 40);
    EXPECT_GT(lit.bottom(), expected.bottom() - 40);
}

} // namespace
