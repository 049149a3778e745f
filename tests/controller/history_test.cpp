/*
 * Tests the history, the favourites and the screensaver's list through the controller, checking
 * both the picture shown and what the files hold. Each test has a fresh folder; a second
 * ControlledPictures on the same folder plays a restart or another window. Such a window usually
 * starts from a different seed, so that its new pictures can be told from those already recorded.
 */
#include "tests/controller/controller_fixture.h"

#include "history/favourites.h"
#include "history/history_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using generator::Surface;
using generator::TColor;
using history::EntryLine;
using history::Favourites;
using history::HistoryEntry;

namespace {

constexpr std::uint32_t First = ControlledPictures::First;

class History : public testing::Test
{
protected:
    PictureFolder folder;
};

TEST_F(History, BackAndForwardRedrawThePicturesInOrderWithoutAddingThem)
{
    ControlledPictures window(folder);
    for (int i = 0; i < 3; ++i)
        window.DrawNew();
    ASSERT_EQ(window.ShownSeed(), First + 2);

    // Starting at 1002, Back gives 1001, then 1000, and stays there at the oldest entry; Forward
    // gives 1001, then 1002, and stays there at the newest.
    const struct
    {
        bool back;
        std::uint32_t shown;
    } steps[] = {{true, First + 1}, {true, First}, {true, First}, {false, First + 1}, {false, First + 2}, {false, First + 2}};
    for (const auto& step : steps) {
        step.back ? window.pictures.Back() : window.pictures.Forward();
        EXPECT_EQ(window.ShownSeed(), step.shown) << (step.back ? "Back" : "Forward");
    }
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First, First + 1, First + 2}));
}

TEST_F(History, ANewPictureAfterBackGoesAtTheEndAndLosesNothing)
{
    ControlledPictures window(folder);
    window.DrawNew();
    window.DrawNew();
    window.pictures.Back();
    window.DrawNew();
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First, First + 1, First + 2}));
    // Back starts from the new last entry, not from the place browsed to before it, so it leads to
    // the second picture and not the first.
    window.pictures.Back();
    EXPECT_EQ(window.ShownSeed(), First + 1);
}

TEST_F(History, BackRedrawsThePicturePixelForPixel)
{
    ControlledPictures window(folder);
    window.view.boxes = {true, true};
    window.DrawNew();
    // A copy, because the next run draws over the same surface.
    const std::vector<TColor> first(window.view.surface.Bits(),
                                    window.view.surface.Bits() + std::size_t{Surface::BaseWidth} * Surface::BaseHeight);
    window.DrawNew();
    window.pictures.Back();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), window.view.surface.Bits()));
}

TEST_F(History, RestartReadsTheHistoryBackAndBackLeadsIntoIt)
{
    {
        ControlledPictures window(folder);
        window.view.boxes = {false, true};
        window.DrawNew();
        window.DrawNew();
    }
    // The window before is destroyed by now, so what Back finds here can only come from the file.
    ControlledPictures window(folder, First + 2);
    window.DrawNew();
    window.pictures.Back();
    EXPECT_EQ(window.ShownSeed(), First + 1);
    window.pictures.Back();
    EXPECT_EQ(window.ShownSeed(), First);
    ASSERT_TRUE(window.pictures.Finished());
    // The new window's boxes were never ticked, so this option was read back with the entry.
    EXPECT_TRUE(window.pictures.Finished()->options.intensify);
}

TEST_F(History, EachEntryIsOnDiskBeforeItsPictureIsDrawn)
{
    ControlledPictures window(folder);
    window.DrawNew();
    std::vector<std::uint32_t> onDiskAtFirstRepaint;
    // Only the first repaint is kept: once the list is filled, later repaints leave it alone. It
    // must already hold the picture that is still being drawn.
    window.view.onRepaint = [&] {
        if (onDiskAtFirstRepaint.empty())
            onDiskAtFirstRepaint = folder.HistorySeeds();
    };
    window.DrawNew();
    EXPECT_EQ(onDiskAtFirstRepaint, (std::vector<std::uint32_t>{First, First + 1}));
}

// A run that fails leaves no shown picture, and the history's replay ends
// with it: the next run is a new picture.
TEST_F(History, ARunThatFailsLeavesNoPictureAndTheNextIsNew)
{
    ControlledPictures window(folder);
    window.DrawNew();
    window.DrawNew();
    // Thrown from inside RepaintNow, in the middle of the replay, and passed on by the controller
    // to the caller.
    window.view.onRepaint = [] { throw std::runtime_error("the screen went away"); };
    EXPECT_THROW(window.pictures.Back(), std::runtime_error);
    EXPECT_FALSE(window.pictures.Finished());
    window.view.onRepaint = nullptr;
    window.DrawNew();
    // The failed replay used up no seed: the one pinned after the second picture is still waiting.
    EXPECT_EQ(window.ShownSeed(), First + 2);
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First, First + 1, First + 2}));
}

TEST_F(History, EntriesOutsideTheHistoryDrawNothing)
{
    ControlledPictures window(folder);
    window.DrawNew();
    const int repaints = window.view.repaints;
    // The history has one entry and the favourites none, so both indexes are the first ones past
    // the end. An unchanged repaint count shows that no run was started.
    window.pictures.DrawEntry(1);
    window.pictures.DrawFavourite(0);
    EXPECT_EQ(window.view.repaints, repaints);
    EXPECT_EQ(window.ShownSeed(), First);
}

TEST_F(History, KeepMarksAndUnmarksTheShownPictureAndAFavouriteRedrawsItWithItsOptions)
{
    ControlledPictures window(folder);
    window.view.boxes = {true, false};
    window.DrawNew();
    EXPECT_TRUE(window.pictures.ToggleKeep());
    EXPECT_TRUE(window.pictures.FinishedIsKept());
    // This picture is kept and let go again, so only the first one remains a favourite. ToggleKeep
    // returns whether the picture is kept after the call.
    window.DrawNew();
    EXPECT_TRUE(window.pictures.ToggleKeep());
    EXPECT_FALSE(window.pictures.ToggleKeep());
    EXPECT_FALSE(window.pictures.FinishedIsKept());
    window.DrawNew();

    ASSERT_EQ(window.records.Kept().size(), 1u);
    // Unticked, so that the tick checked below can only come from the favourite's own options.
    window.view.boxes = {false, false};
    window.pictures.DrawFavourite(0);
    EXPECT_EQ(window.ShownSeed(), First);
    EXPECT_TRUE(window.pictures.Finished()->options.extraFormula);
    EXPECT_TRUE(window.view.boxes.extraFormula);
    EXPECT_TRUE(window.pictures.FinishedIsKept());
    // A favourite is drawn again as a new entry of the history.
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First, First + 1, First + 2, First}));
}

// With no picture finished yet, ToggleKeep returns false and must not add an empty entry.
TEST_F(History, NothingIsKeptWithoutAFinishedPicture)
{
    ControlledPictures window(folder);
    EXPECT_FALSE(window.pictures.ToggleKeep());
    EXPECT_FALSE(window.pictures.FinishedIsKept());
    EXPECT_TRUE(window.records.Kept().empty());
}

TEST_F(History, FavouritesSurviveARestart)
{
    {
        ControlledPictures window(folder);
        window.view.boxes = {false, true};
        window.DrawNew();
        window.pictures.ToggleKeep();
    }
    ControlledPictures window(folder, First + 1);
    // Read without a reload: the favourites are loaded when the window's records are built.
    const std::vector<HistoryEntry>& kept = window.records.Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].picture.seed, First);
    EXPECT_TRUE(kept[0].picture.options.intensify);
}

// Two windows at once: what one keeps the other takes in, and Keep in the
// other does not write its older view over it.
TEST_F(History, APictureKeptInAnotherWindowIsTakenInAndStaysKept)
{
    ControlledPictures first(folder);
    ControlledPictures second(folder, First + 1);
    first.DrawNew();
    second.DrawNew();
    first.pictures.ToggleKeep();
    // The first window is still open, so this works only because ToggleKeep writes the file at
    // once.
    second.records.ReloadKept();
    EXPECT_EQ(second.records.Kept().size(), 1u);

    // Another writer adds 7 behind the second window's back. Its loaded list still holds only
    // First, so ToggleKeep has to take in the file again before it writes, or 7 would be lost.
    Favourites(folder.Files().favourites).Toggle(HistoryEntry{SeedPicture(7), 0});
    second.pictures.ToggleKeep();
    std::vector<std::uint32_t> kept;
    const Favourites onDisk(folder.Files().favourites);
    for (const HistoryEntry& entry : onDisk.Entries())
        kept.push_back(entry.picture.seed.value_or(0));
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{First, 7, First + 1}));
}

TEST_F(History, ADamagedFileCostsOnlyItsDamagedLines)
{
    const QString historyFile = folder.Files().history;
    {
        QFile file(historyFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EntryLine({SeedPicture(5), 1}));
        file.write("garbage that is no entry\n");
        // An entry with its first character altered must count as damaged and not be read as some
        // other picture.
        QByteArray flipped = EntryLine({SeedPicture(6), 2});
        flipped[0] = '7';
        file.write(flipped);
        file.write(EntryLine({SeedPicture(8), 3}));
        // Drops the line's end and the two characters before it, like a write that was cut short.
        file.write(EntryLine({SeedPicture(9), 4}).chopped(3));
    }
    // Capturing starts before the window is built, because the history is loaded, and the damage
    // reported, during construction.
    testing::internal::CaptureStderr();
    ControlledPictures window(folder);
    const std::string said = testing::internal::GetCapturedStderr();
    window.DrawNew();
    // One message covers all three damaged lines.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("3 damaged line(s)"), std::string::npos) << said;
    // The new entry has to start on a line of its own although the file ended in the middle of
    // one; joined to that remainder, it would be lost as well.
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{5, 8, First}));
    QFile aside(historyFile + QStringLiteral(".damaged"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    // The cut-off line had no line end, yet it is set aside with one, so three are counted.
    EXPECT_EQ(aside.readAll().count('\n'), 3);
}

} // namespace

namespace {

// A night of screensaver leaves the user's history as it was: its pictures
// go into a list of their own, which a window offers to draw again.
TEST_F(History, TheScreensaversPicturesStayOutOfTheHistory)
{
    {
        ControlledPictures window(folder);
        window.DrawNew();
    }
    {
        ControlledPictures screensaver(folder, First + 10);
        // Must come before the first draw, since it decides which file the entries of the runs go
        // to.
        screensaver.records.RecordInScreensaverList();
        screensaver.DrawNew();
        screensaver.DrawNew();
    }
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First}));
    EXPECT_EQ(folder.ScreensaverSeeds(), (std::vector<std::uint32_t>{First + 10, First + 11}));

    ControlledPictures window(folder, First + 20);
    // Brings in the list from the file before it is looked at and drawn from by index.
    window.records.ReloadScreensaverList();
    ASSERT_EQ(window.records.SeenOnScreensaver().size(), 2u);
    window.pictures.DrawSeenOnScreensaver(0);
    EXPECT_EQ(window.ShownSeed(), First + 10);
    // Drawn in the window, it is one of the user's pictures now.
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First, First + 10}));
    window.pictures.DrawSeenOnScreensaver(2);
    EXPECT_EQ(window.ShownSeed(), First + 10) << "an index past the list draws nothing";
}

// The list keeps the screensaver's latest pictures, however long it runs:
// the latest thousand, and at most a tenth more before the oldest go.
TEST_F(History, TheScreensaversListKeepsItsLatestPictures)
{
    const std::size_t bound = controller::PictureRecords::ScreensaverListBound;
    {
        // The inner scope closes the file, and so flushes it, before the controller opens it.
        QFile list(folder.Files().screensaver);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // Seeds count up from 0 in the order written, so a small seed is an old entry.
        for (std::size_t seed = 0; seed < 3 * bound; ++seed)
            list.write(EntryLine({SeedPicture(static_cast<std::uint32_t>(seed)), 0}));
    }
    ControlledPictures screensaver(folder, 5'000'000);
    screensaver.records.RecordInScreensaverList();
    screensaver.DrawNew();
    const std::vector<std::uint32_t> seeds = folder.ScreensaverSeeds();
    // With a bound of 1000, the 3000 entries and the new one must come down to between 1000 and
    // 1100.
    EXPECT_GE(seeds.size(), bound);
    EXPECT_LE(seeds.size(), bound + bound / 10);
    EXPECT_EQ(seeds.back(), 5'000'000u);
    // Next to last is the newest entry of the prepared file, 2999 for a bound of 1000, which shows
    // that the cut was made at the old end.
    EXPECT_EQ(seeds[seeds.size() - 2], 3 * bound - 1);
}

} // namespace
