/*
 * Checks the choice that fills an enlarged window with its picture. The test resizes a window,
 * triggers the choice and compares the canvas with the same seed rendered directly at the expected
 * scale. A second window must start with the choice on, and triggering it there must bring back
 * the picture at its normal scale.
 */
#include "tests/app/form_fixture.h"

#include "app/full_screen.h"
#include "app/timage.h"
#include "app/viewing_menu.h"
#include "picture/picture.h"
#include "surface_image/surface_image.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

using generator::PictureScale;
using picture::PictureRecipe;
using picture::RenderPicture;
using surface_image::SurfaceRgbCopy;

namespace {

constexpr std::uint32_t Seed = 43210987;

// Draws the picture without a window and returns it in the format of the canvas copies, so the two
// can be compared.
QImage RenderedAt(PictureScale scale)
{
    PictureRecipe recipe;
    recipe.seed = Seed;
    recipe.options.scale = scale;
    return SurfaceRgbCopy(RenderPicture(recipe).surface);
}

// An enlarged window filled: the picture drawn again at the largest scale
// that fits it, as the renderer draws it; the choice holds for the next
// start, and taken back, the window's own picture returns.
TEST(FillTheWindow, DrawsThePictureAtTheLargestScaleThatFitsAndIsRemembered)
{
    const QSize enlarged(1100, 800);
    const PictureScale fitting = *PictureScale::LargestFitting({enlarged.width(), enlarged.height()});
    // Pins the scale to a fixed value; otherwise a wrong result of LargestFitting would move both
    // sides of the later checks alike.
    ASSERT_EQ(fitting, PictureScale::Fine(169));
    {
        // This scope destroys the first window before the second is made.
        SeededForm seeded(Seed, {});
        TForm1& form = *seeded.form;
        EXPECT_FALSE(form.ViewingCommands()->FillTheWindowChoice->isChecked());
        form.resize(enlarged);
        // The window system may apply the resize later, so the test waits for the real size.
        QTRY_COMPARE_WITH_TIMEOUT(form.size(), enlarged, 10000);
        EXPECT_EQ(form.Controller().Scale(), PictureScale()) << "only a choice fills the window";

        form.ViewingCommands()->FillTheWindowChoice->trigger();
        EXPECT_EQ(form.Controller().Scale(), fitting);
        EXPECT_EQ(form.PictureArea()->geometry(), form.rect());
        EXPECT_EQ(SurfaceRgbCopy(form.PictureArea()->Canvas()), RenderedAt(fitting));
    }
    SeededForm again(Seed, {});
    TForm1& form = *again.form;
    EXPECT_TRUE(form.FullScreenMode()->FillsTheWindow());
    form.ViewingCommands()->FillTheWindowChoice->trigger();
    EXPECT_FALSE(form.FullScreenMode()->FillsTheWindow());
    EXPECT_EQ(form.Controller().Scale(), PictureScale());
    EXPECT_EQ(form.PictureArea()->geometry(), QRect(0, 0, 780, 550));
    EXPECT_EQ(SurfaceRgbCopy(form.PictureArea()->Canvas()), RenderedAt(PictureScale()));
}

} // namespace
