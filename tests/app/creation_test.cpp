/*
 * Pins down the order in which a main window comes to life and goes away. The constructor sets the
 * global Form1 but neither shows nor draws; AfterConstruction shows the window and draws the first
 * run, and destroying the window clears Form1. Later runs must draw on the same surface.
 */
#include "tests/app/form_fixture.h"
#include "app/timage.h"

#include <QWindow>

#include <gtest/gtest.h>

using generator::Surface;

namespace {

TEST(Creation, Form1IsSetBeforeTheFirstRunAndTheWindowIsShownByIt)
{
    QuickRandom random;
    TForm1* seenDuringRun = nullptr;
    bool visibleDuringRun = false;
    random.onReseed = [&] {
        seenDuringRun = Form1;
        visibleDuringRun = Form1->isVisible();
    };
    TForm1 form(random);
    EXPECT_EQ(Form1, &form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(random.runs, 0);

    form.AfterConstruction();
    EXPECT_EQ(seenDuringRun, &form);
    EXPECT_TRUE(visibleDuringRun);
}

TEST(Creation, TheWholeFirstRunIsDrawnOnScreenBeforeCreationReturns)
{
    const CreatedForm created;
    EXPECT_EQ(created.random.runs, 1);
    EXPECT_TRUE(created.form->isVisible());
    EXPECT_TRUE(created.form->windowHandle()->isExposed());
    // The window's first exposure, then every repaint with something new.
    EXPECT_EQ(created.picturePaints->paints, 1 + ChangingRepaints().Run({}));
}

TEST(Creation, Form1IsClearedWithTheWindow)
{
    {
        const CreatedForm created;
        ASSERT_EQ(Form1, created.form.get());
    }
    EXPECT_EQ(Form1, nullptr);
}

TEST(Creation, ThePictureAreaKeepsOneBitmapForAllRuns)
{
    CreatedForm created;
    // Kept as an address, because a surface with equal pixels at another place must fail the test.
    const Surface* first = &created.form->PictureArea()->Canvas();
    created.Click({100, 100});
    ASSERT_EQ(created.random.runs, 2);
    EXPECT_EQ(&created.form->PictureArea()->Canvas(), first);
}

} // namespace
