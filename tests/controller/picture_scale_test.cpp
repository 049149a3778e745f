#include "tests/controller/controller_fixture.h"

#include "picture/picture.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using generator::PictureScale;
using generator::Surface;
using picture::PictureRecipe;
using picture::RenderPicture;

namespace {

constexpr std::uint32_t First = ControlledPictures::First;
// What a 1920 x 1080 screen holds: a 1527 x 1077 picture.
constexpr PictureScale ScreenScale = PictureScale::Fine(235);

bool SamePixels(const Surface& shown, const Surface& drawn)
{
    return shown.Width() == drawn.Width() && shown.Height() == drawn.Height()
        && std::equal(shown.Row(0), shown.Row(0) + shown.PixelCount(), drawn.Row(0));
}

Surface RenderedAt(std::uint32_t seed, PictureScale scale)
{
    PictureRecipe recipe = SeedPicture(seed);
    recipe.options.scale = scale;
    return RenderPicture(recipe).surface;
}

class PictureScaleChange : public testing::Test
{
protected:
    PictureFolder folder;
};

// Full screen and back: the same picture at the screen's scale and again at
// the window's, as the renderer draws it at each, and one history entry.
TEST_F(PictureScaleChange, DrawsTheShownPictureAgainAtTheNewScale)
{
    ControlledPictures window(folder);
    window.DrawNew();
    window.pictures.DrawAtScale(ScreenScale);
    ASSERT_TRUE(window.pictures.Finished());
    EXPECT_EQ(window.ShownSeed(), First);
    EXPECT_EQ(window.pictures.Finished()->options.scale, ScreenScale);
    EXPECT_TRUE(SamePixels(window.view.surface, RenderedAt(First, ScreenScale)));

    window.pictures.DrawAtScale(PictureScale());
    EXPECT_TRUE(SamePixels(window.view.surface, RenderedAt(First, PictureScale())));
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First}));

    // New pictures are drawn at the scale of the moment.
    window.pictures.DrawAtScale(ScreenScale);
    window.DrawNew();
    EXPECT_TRUE(SamePixels(window.view.surface, RenderedAt(First + 1, ScreenScale)));
}

// The screen changes while a picture grows at a pace: that picture starts
// again at the new scale, recorded once.
TEST_F(PictureScaleChange, APictureGrowingAtAPaceStartsAgainAtTheNewScale)
{
    ControlledPictures window(folder);
    window.pictures.SetViewing(controller::ViewingChoices{1, false, 10});
    bool changed = false;
    window.view.onRepaint = [&] {
        if (!changed) {
            changed = true;
            QTimer::singleShot(0, &window.pictures, [&] { window.pictures.DrawAtScale(ScreenScale); });
        }
    };
    window.DrawNew();
    window.view.onRepaint = nullptr;
    EXPECT_EQ(window.ShownSeed(), First);
    EXPECT_TRUE(SamePixels(window.view.surface, RenderedAt(First, ScreenScale)));
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First}));
}

} // namespace
