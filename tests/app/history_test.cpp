/*
 * Exercises browsing, keeping and redrawing pictures through the main form's history menu, with
 * the real history, favourites and screensaver files behind it. The fixture hands out consecutive
 * seeds, so each picture can be recognised by number after Back, Forward or a choice from a
 * submenu. Submenus are filled by emitting aboutToShow, and entries are read only after that.
 * Several tests write to the files behind the form's back, as another window or a screensaver
 * would, and check that the form takes in the change without losing entries.
 */
#include "history/data_folder.h"
#include "history/favourites.h"
#include "tests/app/form_fixture.h"
#include "history/history_file.h"
#include "history/picture_history.h"
#include "app/history_menu.h"
#include "app/message_line.h"
#include "app/picture_menu.h"
#include "surface_image/surface_image.h"
#include "app/timage.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

using app::HistoryMenu;
using app::MessageLine;
using generator::RunOptions;
using generator::SeededRandom;
using history::EntryLine;
using history::Favourites;
using history::FavouritesFileName;
using history::HistoryEntry;
using history::HistoryFile;
using history::HistoryFileName;
using history::ScreensaverFileName;
using history::PictureHistory;
using picture::PictureRecipe;
using surface_image::SurfaceRgbCopy;

namespace {

// The menu texts expected below spell out seeds 1000 and 1002, so they depend on this value.
constexpr std::uint32_t FirstSeed = 1000;

// Sets only the options and the seed; the rest of the recipe keeps its defaults.
PictureRecipe SeedPicture(std::uint32_t seed, RunOptions options = {})
{
    PictureRecipe picture;
    picture.options = options;
    picture.seed = seed;
    return picture;
}

// Each case starts with no history and no favourites (see test_main).
class WindowHistoryTest : public testing::Test
{
protected:
    // A window drawing the seeds FirstSeed, FirstSeed + 1, ... one per new
    // picture, its first picture drawn with these options.
    std::unique_ptr<SeededForm> Open(RunOptions options = {})
    {
        // The counter belongs to the test and not to the window, so a second window continues the
        // sequence. The first draws 1000 and pins 1001 for its next picture; a second one opened
        // right after draws 1001 and pins 1002.
        auto seeded = std::make_unique<SeededForm>(FirstSeed + next_++, options);
        random_ = &seeded->random;
        random_->PinNextSeed(FirstSeed + next_);
        return seeded;
    }

    // A new picture, as a click draws it.
    void Click(SeededForm& seeded)
    {
        seeded.form->Image1Click();
        // The seed for this click was pinned earlier, by Open or by the previous Click; this pins
        // the one for the next. After the first click next_ goes from 1 to 2 and seed 1002 is
        // ready.
        random_->PinNextSeed(FirstSeed + ++next_);
    }

    // Empty if no picture is finished or the finished one has no seed.
    static std::optional<std::uint32_t> ShownSeed(const SeededForm& seeded)
    {
        const std::optional<PictureRecipe>& shown = seeded.form->Controller().Finished();
        return shown ? shown->seed : std::nullopt;
    }

    // Reads the file afresh, oldest entry first, so it shows what was saved and not what the
    // window holds in memory.
    static std::vector<std::uint32_t> FileSeeds()
    {
        std::vector<std::uint32_t> seeds;
        for (const HistoryEntry& entry : HistoryFile(HistoryFileName()).Load(PictureHistory::DefaultBound))
            seeds.push_back(entry.picture.seed.value_or(0));
        return seeds;
    }

    int next_ = 0;
    // Points into the window opened last, so Click is meant for that window, after Open and while
    // it is still alive.
    SeededRandom* random_ = nullptr;
};

TEST_F(WindowHistoryTest, BackRedrawsThePicturePixelForPixel)
{
    const auto seeded = Open({true, true});
    const QImage first = SurfaceRgbCopy(seeded->form->PictureArea()->Canvas());
    Click(*seeded);
    // Without a visible change in between, the comparison after Back would hold even if Back did
    // nothing.
    ASSERT_NE(SurfaceRgbCopy(seeded->form->PictureArea()->Canvas()), first);
    seeded->form->HistoryCommands()->Back->trigger();
    EXPECT_EQ(SurfaceRgbCopy(seeded->form->PictureArea()->Canvas()), first);
}

TEST_F(WindowHistoryTest, CheckBoxesShowTheRedrawnPicturesOptionsThenTheUsersChoiceAgain)
{
    const auto seeded = Open({true, false});
    QCheckBox* extra = seeded->form->ExtraFormulaBox();
    QCheckBox* intensify = seeded->form->IntensifyBox();
    // The user's choice is the opposite of the first picture's options in both boxes, so going
    // back has to flip both, and the next new picture has to flip both again.
    extra->setChecked(false);
    intensify->setChecked(true);
    Click(*seeded);

    seeded->form->HistoryCommands()->Back->trigger();
    EXPECT_TRUE(extra->isChecked());
    EXPECT_FALSE(intensify->isChecked());

    Click(*seeded);
    EXPECT_FALSE(extra->isChecked());
    EXPECT_TRUE(intensify->isChecked());
    // The boxes could be right while the drawing used other options, so the finished recipe is
    // checked as well.
    const std::optional<PictureRecipe>& shown = seeded->form->Controller().Finished();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->options.extraFormula);
    EXPECT_TRUE(shown->options.intensify);
}

TEST_F(WindowHistoryTest, ABoxTheUserChangesWhileBrowsingIsTheirNewChoice)
{
    const auto seeded = Open({true, false});
    seeded->form->ExtraFormulaBox()->setChecked(false);
    Click(*seeded);
    seeded->form->HistoryCommands()->Back->trigger();
    ASSERT_TRUE(seeded->form->ExtraFormulaBox()->isChecked());
    // One click takes over both boxes as they stand. The earlier choice was off and off, Back
    // shows on and off, and the click makes that on and on. The next picture must leave it so and
    // not return to the earlier choice for the box that was not touched.
    QTest::mouseClick(seeded->form->IntensifyBox(), Qt::LeftButton);
    Click(*seeded);
    EXPECT_TRUE(seeded->form->ExtraFormulaBox()->isChecked());
    EXPECT_TRUE(seeded->form->IntensifyBox()->isChecked());
}

TEST_F(WindowHistoryTest, RecentPicturesListsTheNewestFirstAndRedrawsTheChosenOne)
{
    const auto seeded = Open();
    Click(*seeded);
    Click(*seeded);
    QMenu* recent = seeded->form->HistoryCommands()->Recent;
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 3);
    EXPECT_TRUE(recent->actions()[0]->text().startsWith(QStringLiteral("Seed 1002 · дополн. формула off · усилить расчет off · ")));
    EXPECT_TRUE(recent->actions()[2]->text().startsWith(QStringLiteral("Seed 1000 ")));
    // Newest first makes entry 1 of three the middle picture, seed 1001, which has a neighbour on
    // either side.
    recent->actions()[1]->trigger();
    EXPECT_EQ(ShownSeed(*seeded), FirstSeed + 1);
    seeded->form->HistoryCommands()->Forward->trigger();
    EXPECT_EQ(ShownSeed(*seeded), FirstSeed + 2);
    // A choice from this list moves within the history and adds no entry, which is also why
    // Forward could reach 1002.
    EXPECT_EQ(FileSeeds().size(), 3u);
}

TEST_F(WindowHistoryTest, RecentPicturesListsTwentyAtMost)
{
    const auto seeded = Open();
    // With the first picture this makes RecentCount + 3 in all, more than the menu may list.
    for (int i = 0; i < HistoryMenu::RecentCount + 2; ++i)
        Click(*seeded);
    QMenu* recent = seeded->form->HistoryCommands()->Recent;
    emit recent->aboutToShow();
    EXPECT_EQ(recent->actions().size(), HistoryMenu::RecentCount);
}

// What a screensaver showed meanwhile, in its own list: the menu offers it
// when it opens, newest first, and a choice draws it in the window.
TEST_F(WindowHistoryTest, SeenOnTheScreensaverListsItsPicturesAndRedrawsTheChosenOne)
{
    const auto seeded = Open();
    QMenu* seen = seeded->form->HistoryCommands()->SeenOnScreensaver;
    // Opening the context menu is what enables or greys the submenu, so the signal comes before
    // the check. The hide signal follows as it would with a real menu.
    emit seeded->form->ContextMenu()->aboutToShow();
    EXPECT_FALSE(seen->isEnabled());
    emit seeded->form->ContextMenu()->aboutToHide();

    // A separate object on the same file plays the screensaver. The form learns of its entries
    // only when the menu opens again.
    PictureHistory list(ScreensaverFileName(), controller::PictureRecords::ScreensaverListBound);
    list.Add(HistoryEntry{SeedPicture(7), 0});
    list.Add(HistoryEntry{SeedPicture(8), 0});
    emit seeded->form->ContextMenu()->aboutToShow();
    EXPECT_TRUE(seen->isEnabled());
    emit seen->aboutToShow();
    ASSERT_EQ(seen->actions().size(), 2);
    EXPECT_TRUE(seen->actions()[0]->text().startsWith(QStringLiteral("Seed 8 ")));
    seen->actions()[1]->trigger();
    EXPECT_EQ(ShownSeed(*seeded), 7u);
    // Unlike a choice from the recent pictures, one from this list is new to the window's history
    // and is added at its end.
    EXPECT_EQ(FileSeeds(), (std::vector<std::uint32_t>{FirstSeed, 7}));
}

TEST_F(WindowHistoryTest, KeepMarksAndUnmarksTheShownPictureAndFavouritesRedrawIt)
{
    const auto seeded = Open({true, false});
    HistoryMenu& commands = *seeded->form->HistoryCommands();
    EXPECT_EQ(commands.Keep->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    commands.Keep->trigger();
    EXPECT_TRUE(commands.Keep->isChecked());
    Click(*seeded);
    // Keep is a toggle, so triggering it twice marks seed 1001 and lets it go again. Only seed
    // 1000 is left among the favourites.
    commands.Keep->trigger();
    commands.Keep->trigger();
    EXPECT_FALSE(commands.Keep->isChecked());
    Click(*seeded);

    // Under "All kept pictures…" and a separator.
    emit commands.Favourites->aboutToShow();
    ASSERT_EQ(commands.Favourites->actions().size(), 3);
    EXPECT_TRUE(commands.Favourites->actions()[2]->text().startsWith(QStringLiteral("Seed 1000 · дополн. формула on ")));
    // Unticked first, so that the tick found after the redraw can only come from the favourite's
    // own recipe.
    seeded->form->ExtraFormulaBox()->setChecked(false);
    commands.Favourites->actions()[2]->trigger();
    EXPECT_EQ(ShownSeed(*seeded), FirstSeed);
    EXPECT_TRUE(seeded->form->ExtraFormulaBox()->isChecked());
    EXPECT_TRUE(seeded->form->Controller().FinishedIsKept());
}

// Two windows at once: what one keeps shows in the other's menu, and Keep
// in the other does not write its older view over it.
TEST_F(WindowHistoryTest, APictureKeptInAnotherWindowShowsInTheMenuAndStaysKept)
{
    // The windows show different pictures, seeds 1000 and 1001, so what each of them keeps can be
    // told apart in the file.
    const auto first = Open();
    const auto second = Open();
    first->form->HistoryCommands()->Keep->trigger();
    emit second->form->ContextMenu()->aboutToShow();
    emit second->form->HistoryCommands()->Favourites->aboutToShow();
    EXPECT_EQ(second->form->HistoryCommands()->Favourites->actions().size(), 3);
    emit second->form->ContextMenu()->aboutToHide();

    // Added straight to the file after the second window's menu has closed, so that window has not
    // yet seen seed 7 when it keeps its own picture. Writing out its older list would lose the
    // entry.
    Favourites(FavouritesFileName()).Toggle(HistoryEntry{SeedPicture(7), 0});
    second->form->HistoryCommands()->Keep->trigger();
    std::vector<std::uint32_t> kept;
    const Favourites onDisk(FavouritesFileName());
    for (const HistoryEntry& entry : onDisk.Entries())
        kept.push_back(entry.picture.seed.value_or(0));
    // The order is that of keeping: the first window's picture, the one added behind its back,
    // then the second window's.
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{FirstSeed, 7, FirstSeed + 1}));
}

TEST_F(WindowHistoryTest, BackAndForwardKeysWorkWhicheverCheckBoxHasTheFocus)
{
    const auto seeded = Open();
    // The menu greys Back and Forward at the only picture; once it is gone
    // their keys work again.
    QMenu* menu = seeded->form->ContextMenu();
    emit menu->aboutToShow();
    ASSERT_FALSE(seeded->form->HistoryCommands()->Back->isEnabled());
    emit menu->aboutToHide();
    Click(*seeded);
    seeded->form->activateWindow();
    // The key presses below reach the window's shortcuts only while it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(seeded->form.get()));
    seeded->form->IntensifyBox()->setFocus();
    QTest::keyClick(seeded->form->IntensifyBox(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(ShownSeed(*seeded), FirstSeed);
    QTest::keyClick(seeded->form->IntensifyBox(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(ShownSeed(*seeded), FirstSeed + 1);
    // The dedicated Back key found on some keyboards must do the same as Alt+Left.
    QTest::keyClick(seeded->form->IntensifyBox(), Qt::Key_Back);
    EXPECT_EQ(ShownSeed(*seeded), FirstSeed);
    QTest::keyClick(seeded->form->IntensifyBox(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(seeded->form->Controller().FinishedIsKept());
}

// Standard error names a file's trouble once; the window says every Keep
// that fails, the second as the first.
TEST_F(WindowHistoryTest, AKeepThatFailsIsSaidInTheWindowEveryTime)
{
    // A folder where the file belongs makes every write fail, even for a user whom file
    // permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(FavouritesFileName()));
    const auto seeded = Open();
    const MessageLine* line = seeded->form->Messages();
    for (int i = 0; i < 2; ++i) {
        // Each round must begin with the line hidden, or the second failure could pass on the
        // message of the first. The click at the end of the round sees to that.
        ASSERT_FALSE(line->isVisible());
        seeded->form->HistoryCommands()->Keep->trigger();
        // Nothing was kept, so the action may not stay ticked as though it had been.
        EXPECT_FALSE(seeded->form->HistoryCommands()->Keep->isChecked());
        EXPECT_TRUE(line->isVisible());
        EXPECT_TRUE(line->text().contains(FavouritesFileName())) << line->text().toStdString();
        // A click on the picture puts the line away, and draws a new one.
        emit seeded->form->PictureArea()->OnClick();
    }
    // Only an empty folder can be removed this way, so this also shows that the failed attempts
    // left nothing inside.
    ASSERT_TRUE(QDir().rmdir(FavouritesFileName()));
}

// A thousand favourites make a menu of twenty, the newest first, and tell
// how many there are to whatever shows them all.
TEST_F(WindowHistoryTest, FavouritesListsTheNewestTwenty)
{
    constexpr std::uint32_t Kept = 1000;
    // The case starts without data, and QFile creates a file but not the folders above it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(FavouritesFileName()).absolutePath()));
    {
        // The inner block closes the file, and so flushes it, before the window opens and reads
        // it.
        QFile file(FavouritesFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written oldest first, as the file is kept: seed 999 comes last and is therefore the
        // newest.
        for (std::uint32_t seed = 0; seed < Kept; ++seed)
            file.write(EntryLine({SeedPicture(seed), seed}));
    }
    const auto seeded = Open();
    HistoryMenu& commands = *seeded->form->HistoryCommands();
    std::vector<std::pair<QMenu*, std::size_t>> listed;
    // Connected before any menu opens, because the signal is sent while the submenu is being
    // filled.
    QObject::connect(&commands, &HistoryMenu::NewestListed,
                     [&](QMenu* submenu, std::size_t entries) { listed.emplace_back(submenu, entries); });
    emit seeded->form->ContextMenu()->aboutToShow();
    emit commands.Favourites->aboutToShow();
    // Under "All kept pictures…" and a separator.
    ASSERT_EQ(commands.Favourites->actions().size(), HistoryMenu::RecentCount + 2);
    EXPECT_EQ(commands.Favourites->actions()[0]->text(), QStringLiteral("All kept pictures…"));
    EXPECT_TRUE(commands.Favourites->actions()[2]->text().startsWith(QStringLiteral("Seed 999 ")));
    // Exactly one announcement is expected, and it carries the full thousand, not the twenty
    // listed.
    EXPECT_EQ(listed, (std::vector<std::pair<QMenu*, std::size_t>>{{commands.Favourites, Kept}}));
    // Entry 0 is the heading, 1 the separator and 2 seed 999, so entry 3 is the second newest,
    // seed 998.
    commands.Favourites->actions()[3]->trigger();
    EXPECT_EQ(ShownSeed(*seeded), 998u);
}

} // namespace
