#include "tests/app/form_fixture.h"
#include "app/timage.h"

#include "surface_image/surface_image.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

using generator::DrawBounds;
using generator::RunOptions;
using generator::Surface;
using surface_image::SurfaceView;

namespace {

struct OptionsCase
{
    const char* name;
    bool extraFormula;
    bool intensify;
    int repaints;
};

class RunWithOptions : public testing::TestWithParam<OptionsCase>
{
};

TEST_P(RunWithOptions, RepaintsAfterEveryEvenFrameAndDrawsWithTheTickedOptions)
{
    const OptionsCase& options = GetParam();
    CreatedForm created;
    created.form->ExtraFormulaBox()->setChecked(options.extraFormula);
    created.form->IntensifyBox()->setChecked(options.intensify);
    created.picturePaints->paints = 0;

    created.Click({100, 100});

    EXPECT_EQ(created.random.runs, 2);
    ChangingRepaints expected;
    expected.Run({});
    EXPECT_EQ(created.picturePaints->paints, expected.Run({options.extraFormula, options.intensify}));
    // Nearly every repaint of this picture has something new to show.
    EXPECT_LE(created.picturePaints->paints, options.repaints);
    EXPECT_GT(created.picturePaints->paints, options.repaints * 9 / 10);
    EXPECT_EQ(created.random.bounds, DrawBounds({options.extraFormula, options.intensify}));
}

INSTANTIATE_TEST_SUITE_P(Options, RunWithOptions,
                         testing::Values(OptionsCase{"Neither", false, false, 751},
                                         OptionsCase{"ExtraFormula", true, false, 751},
                                         OptionsCase{"Intensify", false, true, 1501},
                                         OptionsCase{"Both", true, true, 1501}),
                         CaseName());

TEST(RunOptions, AreReadAtTheStartOfARunOnly)
{
    CreatedForm created;
    // Tick both boxes in the middle of the next run.
    created.picturePaints->onPaint = [&] {
        created.form->ExtraFormulaBox()->setChecked(true);
        created.form->IntensifyBox()->setChecked(true);
    };
    ChangingRepaints expected;
    expected.Run({});
    created.picturePaints->paints = 0;
    created.Click({100, 100});
    EXPECT_EQ(created.picturePaints->paints, expected.Run({}));
    EXPECT_EQ(created.random.bounds, DrawBounds({false, false}));

    created.picturePaints->onPaint = nullptr;
    created.picturePaints->paints = 0;
    created.Click({100, 100});
    EXPECT_EQ(created.picturePaints->paints, expected.Run({true, true}));
    EXPECT_EQ(created.random.bounds, DrawBounds({true, true}));
}

// Repaints send only what changed; after a run over another picture the
// screen must still show the whole surface, and nothing of the old picture.
TEST(Repaint, LeavesTheWholeSurfaceOnTheScreen)
{
    CreatedForm created;
    created.form->ExtraFormulaBox()->setChecked(true);
    created.Click({100, 100});

    const Surface& surface = created.form->PictureArea()->Canvas();
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(created.form->winId(), 0, 0, Surface::BaseWidth, Surface::BaseHeight)
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage expected = SurfaceView(surface).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), expected.size());
    int lit = 0;
    for (int y = 0; y < Surface::BaseHeight; ++y)
        for (int x = 0; x < Surface::BaseWidth; ++x) {
            // The check boxes cover part of the top right corner.
            if (created.form->childAt(x, y) != created.form->PictureArea())
                continue;
            ASSERT_EQ(screen.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
            lit += expected.pixel(x, y) != qRgb(0, 0, 0);
        }
    EXPECT_GT(lit, 0);
}

// A window system whose buffers keep alpha, Wayland's, composes the window
// with what the picture area paints: every pixel of it must be opaque, or
// the compositor shows the picture as a hole.
TEST(Repaint, PaintsEveryPixelOpaqueIntoABufferWithAlpha)
{
    CreatedForm created;
    created.Click({100, 100});

    QImage buffer(Surface::BaseWidth, Surface::BaseHeight, QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::transparent);
    created.form->PictureArea()->render(&buffer);
    const QImage expected = SurfaceView(created.form->PictureArea()->Canvas()).convertToFormat(QImage::Format_RGB32);
    int lit = 0;
    for (int y = 0; y < Surface::BaseHeight; ++y)
        for (int x = 0; x < Surface::BaseWidth; ++x) {
            ASSERT_EQ(buffer.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
            lit += expected.pixel(x, y) != qRgb(0, 0, 0);
        }
    EXPECT_GT(lit, 0);
}

} // namespace
