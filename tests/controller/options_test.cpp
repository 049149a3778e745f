#include "tests/controller/controller_fixture.h"

#include "history/history_entry.h"

#include <gtest/gtest.h>

using generator::PictureScale;
using generator::RunOptions;
using history::WithDraws;
using picture::PictureRecipe;

namespace {

constexpr std::uint32_t First = ControlledPictures::First;

class Options : public testing::Test
{
protected:
    PictureFolder folder;
};

// The boxes are read once, at the start of a run: a change during the run
// is for the next picture.
TEST_F(Options, ANewPictureTakesTheBoxesAsTheyAreAtItsStart)
{
    ControlledPictures window(folder);
    window.view.onRepaint = [&] { window.view.boxes = {true, true}; };
    window.DrawNew();
    ASSERT_TRUE(window.pictures.Finished());
    EXPECT_EQ(window.pictures.Finished()->options, RunOptions{});
    window.view.onRepaint = nullptr;
    window.DrawNew();
    EXPECT_EQ(window.pictures.Finished()->options, (RunOptions{true, true}));
}

TEST_F(Options, ChosenOptionsAreShownAndHoldForTheNewPictures)
{
    ControlledPictures window(folder);
    window.pictures.ChooseOptions({false, true});
    EXPECT_EQ(window.view.boxes, (RunOptions{false, true}));
    window.DrawNew();
    window.DrawNew();
    EXPECT_EQ(window.pictures.Finished()->options, (RunOptions{false, true}));
}

TEST_F(Options, APictureDrawnAgainShowsItsOptionsThenTheUsersChoiceComesBack)
{
    ControlledPictures window(folder);
    window.view.boxes = {true, false};
    window.DrawNew();
    window.view.boxes = {false, true};
    window.DrawNew();

    window.pictures.Back();
    EXPECT_EQ(window.view.boxes, (RunOptions{true, false}));
    EXPECT_EQ(window.pictures.Finished()->options, (RunOptions{true, false}));

    window.DrawNew();
    EXPECT_EQ(window.view.boxes, (RunOptions{false, true}));
    EXPECT_EQ(window.pictures.Finished()->options, (RunOptions{false, true}));
}

TEST_F(Options, TheUsersChoiceStaysAcrossSeveralPicturesDrawnAgain)
{
    ControlledPictures window(folder);
    window.view.boxes = {true, false};
    window.DrawNew();
    window.view.boxes = {false, true};
    window.DrawNew();
    window.view.boxes = {true, true};
    window.DrawNew();

    window.pictures.Back();
    window.pictures.Back();
    EXPECT_EQ(window.view.boxes, (RunOptions{true, false}));
    window.DrawNew();
    EXPECT_EQ(window.pictures.Finished()->options, (RunOptions{true, true}));
}

TEST_F(Options, ABoxTheUserChangesWhileBrowsingIsTheirNewChoice)
{
    ControlledPictures window(folder);
    window.view.boxes = {true, false};
    window.DrawNew();
    window.view.boxes.extraFormula = false;
    window.DrawNew();
    window.pictures.Back();
    ASSERT_TRUE(window.view.boxes.extraFormula);
    window.view.boxes.intensify = true;
    window.pictures.OptionsChangedByUser();
    window.DrawNew();
    EXPECT_EQ(window.view.boxes, (RunOptions{true, true}));
    EXPECT_EQ(window.pictures.Finished()->options, (RunOptions{true, true}));
}

// A picture opened from a file is the user's choice: its options stay for
// the new pictures after it, and it goes into the history as a new entry. The
// window draws it at its own size, whatever size the file was saved at.
TEST_F(Options, AnOpenedPictureMakesItsOptionsTheChoiceAndIsDrawnAtTheWindowsSize)
{
    ControlledPictures window(folder);
    window.DrawNew();
    PictureRecipe saved = WithDraws(SeedPicture(77, {true, false}));
    saved.options.scale = PictureScale::Whole(3);
    window.pictures.Open(saved);

    EXPECT_EQ(window.ShownSeed(), 77u);
    EXPECT_EQ(window.pictures.Finished()->options, (RunOptions{true, false}));
    EXPECT_EQ(window.pictures.Finished()->draws, saved.draws);
    EXPECT_EQ(window.view.boxes.extraFormula, true);
    EXPECT_EQ(window.view.boxes.intensify, false);
    window.DrawNew();
    EXPECT_EQ(window.ShownSeed(), First + 1);
    EXPECT_EQ(window.pictures.Finished()->options, (RunOptions{true, false}));
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First, 77, First + 1}));
}

// A picture named on the command line is drawn by the first run.
TEST_F(Options, APictureOpenedForTheNextRunIsDrawnByIt)
{
    ControlledPictures window(folder);
    window.pictures.OpenNext(WithDraws(SeedPicture(77, {false, true})));
    EXPECT_EQ(window.view.boxes, (RunOptions{false, true}));
    EXPECT_FALSE(window.pictures.Finished());
    window.DrawNew();
    EXPECT_EQ(window.ShownSeed(), 77u);
    EXPECT_EQ(window.pictures.Finished()->options, (RunOptions{false, true}));
}

} // namespace
