/*
 * Runs the gallery window against a real main form with a history of three known pictures.
 * Commands are triggered on the gallery, and their effect is read back from the filtered rows, the
 * main form's finished picture, the history file on disk, saved files or the clipboard. The grid
 * lists the newest picture first while the history file holds the oldest first, so the same seeds
 * appear in opposite orders in the checks. Row numbers refer to the filtered view and change when
 * the list or a filter changes.
 */
#include "app/gallery_commands.h"
#include "app/gallery_window.h"
#include "app/help_text.h"
#include "app/history_menu.h"
#include "app/thumbnail_grid.h"
#include "history/data_folder.h"
#include "history/history_file.h"
#include "history/picture_history.h"
#include "tests/app/export_checks.h"
#include "tests/app/form_fixture.h"
#include "tests/support/files.h"
#include "tests/support/renderer_process.h"
#include "thumbnails/draw_thumbnail.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using app::GalleryWindow;
using app::KeysHelpText;
using app::ThumbnailGrid;
using controller::PictureList;
using generator::RunOptions;
using history::HistoryEntry;
using picture::PictureRecipe;

namespace {

// The file names, the search text and the command lines expected below spell these seeds out as
// 2000 to 2002, so they have to change along with this value.
constexpr std::uint32_t FirstSeed = 2000;
constexpr int DeadlineMs = 120'000;

// Presses this button of the next message box once it is up.
void PressInNextMessageBox(QMessageBox::StandardButton button)
{
    // Call this before the action that opens the box, because the checks after that action expect
    // the answer to have been given already. The timer fires inside the box's own event loop. If
    // no message box is the active modal widget at that moment, the function queues itself again
    // and looks once more on the next turn.
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            PressInNextMessageBox(button);
            return;
        }
        box->button(button)->click();
    });
}

// A main window that drew seeds 2000, 2001, 2002 (the last with both
// options), and its Pictures window open on the history.
class GalleryTest : public testing::Test
{
protected:
    GalleryTest() : seeded(FirstSeed, {})
    {
        // The seed has to be pinned before the click that uses it, since Image1Click draws
        // straight away. Constructing the form has already drawn the first picture with seed 2000.
        seeded.random.PinNextSeed(FirstSeed + 1);
        seeded.form->Image1Click();
        // Ticked between the second and third picture, so seed 2002 alone carries the options and
        // the filter, file name and clipboard tests can tell it apart.
        seeded.form->ExtraFormulaBox()->setChecked(true);
        seeded.form->IntensifyBox()->setChecked(true);
        seeded.random.PinNextSeed(FirstSeed + 2);
        seeded.form->Image1Click();
        seeded.form->Gallery()->Pictures->trigger();
        gallery = seeded.form->Gallery()->Gallery();
    }

    // The seed a filtered row shows.
    std::uint32_t SeedAt(int row) { return gallery->Filtered().Entry(row).picture.seed.value_or(0); }

    // ClearAndSelect drops the earlier choice, so exactly this row is chosen, and it becomes the
    // current one too.
    void Choose(int row) { gallery->Grid().Selection().setCurrentIndex(gallery->Filtered().index(row, 0), QItemSelectionModel::ClearAndSelect); }

    // Loads the file anew on each call, so the tests see what was really saved and not what a
    // window remembers. The order is oldest first, and an entry without a seed counts as 0.
    static std::vector<std::uint32_t> HistorySeeds()
    {
        std::vector<std::uint32_t> seeds;
        for (const HistoryEntry& entry : history::HistoryFile(history::HistoryFileName()).Load(history::PictureHistory::DefaultBound))
            seeds.push_back(entry.picture.seed.value_or(0));
        return seeds;
    }

    // Empty both when no picture is finished and when the finished one has no seed.
    std::optional<std::uint32_t> ShownSeed() const
    {
        const std::optional<PictureRecipe>& shown = seeded.form->Controller().Finished();
        return shown ? shown->seed : std::nullopt;
    }

    SeededForm seeded;
    // The fixture does not delete it. Closing the window leaves the object in place, which the
    // favourites test relies on when it closes the gallery and then checks that it is visible
    // again.
    GalleryWindow* gallery = nullptr;
};

} // namespace

TEST_F(GalleryTest, OpensFromTheMenuOnTheHistoryNewestFirst)
{
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->isVisible());
    EXPECT_TRUE(seeded.form->ContextMenu()->actions().contains(seeded.form->Gallery()->Pictures));
    EXPECT_EQ(seeded.form->Gallery()->Pictures->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    ASSERT_EQ(gallery->Filtered().rowCount(), 3);
    EXPECT_EQ(SeedAt(0), FirstSeed + 2);
    EXPECT_EQ(SeedAt(2), FirstSeed);
    // A new picture in the main window comes in at the top.
    seeded.random.PinNextSeed(FirstSeed + 3);
    seeded.form->Image1Click();
    ASSERT_EQ(gallery->Filtered().rowCount(), 4);
    EXPECT_EQ(SeedAt(0), FirstSeed + 3);
}

TEST_F(GalleryTest, TheKeysBoxListsItsKey)
{
    EXPECT_TRUE(KeysHelpText().contains(QStringLiteral("Ctrl+H")));
}

TEST_F(GalleryTest, OpenDrawsThePictureInTheMainWindowAsBackDoes)
{
    // Row 2 of three is the oldest picture, seed 2000, so there are newer ones for Forward to
    // reach.
    Choose(2);
    gallery->OpenCommand->trigger();
    EXPECT_EQ(ShownSeed(), FirstSeed);
    EXPECT_TRUE(gallery->isVisible());
    // Drawn again, not added: Forward leads to the next one.
    EXPECT_EQ(HistorySeeds(), (std::vector<std::uint32_t>{FirstSeed, FirstSeed + 1, FirstSeed + 2}));
    seeded.form->HistoryCommands()->Forward->trigger();
    EXPECT_EQ(ShownSeed(), FirstSeed + 1);
}

TEST_F(GalleryTest, KeepMarksThePictureAndLetGoUnmarksIt)
{
    Choose(1);
    gallery->KeepCommand->trigger();
    EXPECT_TRUE(gallery->Filtered().IsKept(1));
    EXPECT_FALSE(gallery->Filtered().IsKept(0));
    EXPECT_EQ(seeded.form->Records().Kept().size(), 1U);
    gallery->ShowList(PictureList::Kept);
    ASSERT_EQ(gallery->Filtered().rowCount(), 1);
    EXPECT_EQ(SeedAt(0), FirstSeed + 1);
    // The kept list has its own rows: seed 2001 was row 1 of the history and is row 0 here. It
    // must be chosen again before the command offers to let it go.
    Choose(0);
    EXPECT_EQ(gallery->KeepCommand->text(), QStringLiteral("Let go"));
    gallery->KeepCommand->trigger();
    EXPECT_EQ(gallery->Filtered().rowCount(), 0);
    EXPECT_TRUE(seeded.form->Records().Kept().empty());
}

TEST_F(GalleryTest, RemovesFromTheHistoryOnlyWhenConfirmedAndUndoPutsItBack)
{
    Choose(1);
    PressInNextMessageBox(QMessageBox::Cancel);
    gallery->RemoveCommand->trigger();
    EXPECT_EQ(HistorySeeds().size(), 3U);
    EXPECT_FALSE(gallery->UndoCommand->isEnabled());

    PressInNextMessageBox(QMessageBox::Yes);
    gallery->RemoveCommand->trigger();
    EXPECT_EQ(HistorySeeds(), (std::vector<std::uint32_t>{FirstSeed, FirstSeed + 2}));
    ASSERT_EQ(gallery->Filtered().rowCount(), 2);
    // With the middle picture gone, seed 2000 has moved up from row 2 to row 1.
    EXPECT_EQ(SeedAt(1), FirstSeed);
    EXPECT_TRUE(gallery->UndoCommand->isEnabled());

    gallery->UndoCommand->trigger();
    // Undo returns the picture to its old place between its neighbours, not to the end as a newly
    // drawn one.
    EXPECT_EQ(HistorySeeds(), (std::vector<std::uint32_t>{FirstSeed, FirstSeed + 1, FirstSeed + 2}));
    EXPECT_EQ(gallery->Filtered().rowCount(), 3);
    EXPECT_FALSE(gallery->UndoCommand->isEnabled());
}

TEST_F(GalleryTest, SavedFilesAreTheRenderersFiles)
{
    QTemporaryDir folder;
    gallery->SelectAllCommand->trigger();
    gallery->SaveInto(folder.path());
    // SaveInto returns before the files are finished, so the folder may be read only once the main
    // form reports no export under way.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Exporting(*seeded.form); }, DeadlineMs));
    // The seed is padded to eight digits and the name of each option that is on follows it.
    const QStringList expected{QStringLiteral("selvanto-00002000.png"), QStringLiteral("selvanto-00002001.png"),
                               QStringLiteral("selvanto-00002002-extra-intensify.png")};
    EXPECT_EQ(FolderEntries(folder.path()), expected);
    QTemporaryDir rendered;
    // Seed 2002 is the one compared because it has both options on, so an option lost on the way
    // to the file would show.
    const RendererRun run = RunRenderer({QStringLiteral("--seed"), QStringLiteral("2002"), QStringLiteral("--extra"),
                                         QStringLiteral("--intensify"), QStringLiteral("-o"), rendered.filePath(QStringLiteral("2002.png"))});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    // Whole files are compared, not just pixels, so a difference in encoding or metadata fails as
    // well.
    EXPECT_EQ(FileBytes(folder.filePath(expected[2])), FileBytes(rendered.filePath(QStringLiteral("2002.png"))));
}

TEST_F(GalleryTest, CopySeedCopiesEachChosenPictureAsACommandLine)
{
    gallery->SelectAllCommand->trigger();
    gallery->CopySeedCommand->trigger();
    // One line per picture in the grid's order, with an option named only where it is on. These
    // are the same arguments the renderer is given above.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("--seed 2002 --extra --intensify\n--seed 2001\n--seed 2000"));
}

TEST_F(GalleryTest, FiltersAndSearchNarrowTheGrid)
{
    gallery->findChild<QComboBox*>(QStringLiteral("ExtraFormulaChoice"))->setCurrentIndex(1);
    ASSERT_EQ(gallery->Filtered().rowCount(), 1);
    EXPECT_EQ(SeedAt(0), FirstSeed + 2);
    // Back to the first choice before searching: seed 2001 has no extra formula, so with the
    // filter still on the search would find nothing.
    gallery->findChild<QComboBox*>(QStringLiteral("ExtraFormulaChoice"))->setCurrentIndex(0);
    gallery->findChild<QLineEdit*>(QStringLiteral("PictureSearch"))->setText(QStringLiteral("2001"));
    ASSERT_EQ(gallery->Filtered().rowCount(), 1);
    EXPECT_EQ(SeedAt(0), FirstSeed + 1);
}

TEST_F(GalleryTest, AllKeptPicturesInTheFavouritesOpensTheGalleryOnThem)
{
    gallery->close();
    QMenu* favourites = seeded.form->HistoryCommands()->Favourites;
    // The submenu is filled when it is about to show. Emitting the signal fills it without popping
    // a menu up on the screen.
    emit favourites->aboutToShow();
    ASSERT_FALSE(favourites->actions().isEmpty());
    EXPECT_EQ(favourites->actions().front()->text(), QStringLiteral("All kept pictures…"));
    favourites->actions().front()->trigger();
    EXPECT_TRUE(gallery->isVisible());
    EXPECT_EQ(gallery->findChild<QComboBox*>(QStringLiteral("PictureListChoice"))->currentIndex(), 1);
}

TEST_F(GalleryTest, ShowsEachThumbnailOnceDrawnAndAPlaceholderBefore)
{
    ThumbnailGrid& grid = gallery->Grid();
    ASSERT_TRUE(QTest::qWaitFor([this] { return gallery->Drawer().Outstanding() == 0; }, DeadlineMs));
    // Gives events still queued when the last drawing finished their turn before the grid is
    // grabbed.
    QApplication::processEvents();
    const QImage shown = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < 3; ++row) {
        const QRect cell = grid.CellRect(row);
        ASSERT_TRUE(grid.viewport()->rect().contains(cell)) << row;
        const QImage expected = thumbnails::DrawThumbnail(gallery->Filtered().Entry(row).picture);
        // Both sides are converted to one format because QImage treats images of different formats
        // as unequal even when they look alike. A placeholder still on show would fail here, since
        // the expected image is drawn on the spot from the same recipe.
        EXPECT_EQ(shown.copy(cell), expected.convertToFormat(QImage::Format_RGB32)) << row;
    }
}
