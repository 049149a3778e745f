/*
 * Tests the picture's context menu and the commands in it: copying, saving and the seed on the
 * clipboard. Saved and copied pictures are compared byte for byte with a file the renderer writes
 * from the same seed or draws. The save dialog is replaced by a function that records what it was
 * offered and returns a name, where an empty name means cancelled. Failures are provoked for real,
 * by a failing random source, bad paths and a limit on file size, and the window must report them
 * and leave no debris.
 */
#include "app/save_folder.h"
#include "tests/app/form_fixture.h"
#include "app/help_menu.h"
#include "app/picture_menu.h"
#include "app/timage.h"

#include "surface_image/surface_image.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/renderer_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using app::PictureMenu;
using generator::RunOptions;
using surface_image::SurfaceRgbCopy;

namespace {

// Points in the form's coordinates. The picture covers 780 by 550 pixels from the top left, so y =
// 551 is just below it, and (670, 8) falls on the first check box, which lies over the picture.
constexpr QPoint InPicture{300, 200};
constexpr QPoint OnCheckBox1{670, 8};
constexpr QPoint BelowPicture{400, 551};
constexpr std::uint32_t Seed = 43210987;

struct RightClickCase
{
    const char* name;
    QPoint at;
    bool opensMenu;
};

class RightClick : public testing::TestWithParam<RightClickCase>
{
};

TEST_P(RightClick, OpensTheMenuOverThePictureOnlyAndDrawsNothing)
{
    CreatedForm created;
    created.Click(GetParam().at, Qt::RightButton);
    QMenu* menu = created.form->ContextMenu();
    // With no popup open the left side compares a null pointer, so one line covers both the cases
    // that open the menu and those that do not.
    EXPECT_EQ(QApplication::activePopupWidget() == menu, GetParam().opensMenu);
    EXPECT_EQ(created.random.runs, 1);
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(Points, RightClick,
                         testing::Values(RightClickCase{"OnThePicture", InPicture, true},
                                         RightClickCase{"OnACheckBox", OnCheckBox1, false},
                                         RightClickCase{"BelowThePicture", BelowPicture, false}),
                         CaseName());

TEST(ContextMenu, ListsTheCommandsAndNamesTheSeededPicture)
{
    SeededForm seeded(Seed, {true, false});
    // popup() returns at once, unlike exec(), so the lines can be read while the menu is open.
    seeded.form->ContextMenu()->popup(seeded.form->mapToGlobal(InPicture));
    QStringList lines;
    // Each action becomes text, shortcut and + or - for enabled, as in "Back|Alt+Left|-". A
    // separator has neither text nor shortcut and reads "||+".
    for (const QAction* action : seeded.form->ContextMenu()->actions())
        lines.append(action->text() + QLatin1Char('|') + action->shortcut().toString() + QLatin1Char('|')
                     + (action->isEnabled() ? QLatin1Char('+') : QLatin1Char('-')));
    // In a window with a single picture there is nothing to go back or forward to, so both are
    // disabled. The last line only describes the picture and is disabled as well.
    EXPECT_EQ(lines, (QStringList{"New picture|F5|+", "Open picture…|Ctrl+O|+", "||+", "Back|Alt+Left|-", "Forward|Alt+Right|-", "Recent pictures||+", "Seen on the screensaver||-",
                                  "||+", "Keep|Ctrl+D|+",
                                  "Favourites||-", "Pictures…|Ctrl+H|+", "||+", "Save picture…|Ctrl+S|+", "Copy picture|Ctrl+C|+", "Copy seed||+",
                                  "Save animation…||+", "Save large picture…||+", "Save for this screen…||+", "||+", "Full screen|F11|+", "Fill the window||+", "Growth pace||+",
                                  "Slideshow, 10 s between pictures||+", "Skip dull pictures||+", "…also for my clicks||+", "||+", "Keys|F1|+", "About Selvanto||+", "Quit|Ctrl+Q|+", "||+",
                                  "Seed 43210987 · дополн. формула on · усилить расчет off||-"}));
    seeded.form->ContextMenu()->close();
}

TEST(ContextMenu, NamesThePictureByItsDrawsWhenItHasNoSeed)
{
    CreatedForm created;
    // Ticking the box does not draw; the click after it makes the picture that has the option on.
    created.form->IntensifyBox()->setChecked(true);
    created.Click(InPicture);
    PictureMenu& menu = *created.form->PictureCommands();
    created.form->ContextMenu()->popup(created.form->mapToGlobal(InPicture));
    // This picture has no seed, so the five numbers drawn from the test's random source name it
    // instead.
    EXPECT_EQ(created.form->HelpCommands()->Description->text(), QStringLiteral("Draws 0,1,1,100,100 · дополн. формула off · усилить расчет on"));
    EXPECT_FALSE(menu.CopySeed->isEnabled());
    created.form->ContextMenu()->close();
}

// A run that failed leaves part of a picture, which is not offered.
TEST(ContextMenu, OffersNothingAfterARunThatFailed)
{
    CreatedForm created;
    // Set after the form has drawn its first picture, so it is the click's run that fails.
    created.random.failing = true;
    ShownMessage shown;
    AnswerNextMessageBox(shown);
    created.Click(InPicture);
    // Makes sure the run did fail; otherwise the checks below would look at a good picture.
    ASSERT_FALSE(shown.text.isEmpty());
    int asked = 0;
    created.form->PictureCommands()->chooseSaveFile = [&asked](const QString&, const QString&, const QString&) {
        ++asked;
        return QString();
    };

    PictureMenu& menu = *created.form->PictureCommands();
    created.form->ContextMenu()->popup(created.form->mapToGlobal(InPicture));
    EXPECT_EQ(created.form->HelpCommands()->Description->text(), QStringLiteral("No finished picture"));
    EXPECT_FALSE(menu.CopySeed->isEnabled());
    created.form->ContextMenu()->close();
    // Triggered directly, past the menu: the commands must refuse by themselves, before they ask
    // for a file name.
    menu.SavePicture->trigger();
    menu.SaveAnimation->trigger();
    EXPECT_EQ(asked, 0);
}

TEST(CopySeed, PutsTheSeedAndTheTickedOptionsOnTheClipboard)
{
    SeededForm seeded(Seed, {true, false});
    // Cleared first, so that text left by an earlier test cannot pass for the result.
    QGuiApplication::clipboard()->clear();
    seeded.form->PictureCommands()->CopySeed->trigger();
    // Only options that are on are written, so the second one leaves no trace here.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("--seed 43210987 --extra"));
}

struct ShortcutCase
{
    const char* name;
    int focusedBox; // 1 or 2
    // A standard key, so the test presses whatever the platform uses for Copy or Save.
    QKeySequence::StandardKey key;
};

class Shortcut : public testing::TestWithParam<ShortcutCase>
{
};

// Copy puts the picture on the clipboard; Save asks where to save it.
TEST_P(Shortcut, WorksWhicheverCheckBoxHasTheFocus)
{
    CreatedForm created;
    created.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(created.form.get()));
    QCheckBox* focused = GetParam().focusedBox == 1 ? created.form->ExtraFormulaBox() : created.form->IntensifyBox();
    focused->setFocus();
    QGuiApplication::clipboard()->clear();
    int asked = 0;
    // Counts the questions and answers as if cancelled, so no file is written.
    created.form->PictureCommands()->chooseSaveFile = [&asked](const QString&, const QString&, const QString&) {
        ++asked;
        return QString();
    };

    const QKeySequence sequence(GetParam().key);
    // Sent to the focused box, which must let the shortcut through to the window.
    QTest::keySequence(focused, sequence);

    // Copy is judged by the clipboard's image, Save by the dialog having been asked exactly once.
    if (GetParam().key == QKeySequence::Copy)
        EXPECT_EQ(QGuiApplication::clipboard()->image(), SurfaceRgbCopy(created.form->PictureArea()->Canvas()));
    else
        EXPECT_EQ(asked, 1);
    // The boxes must not have taken the keys as a tick, nor the window as a wish for a new
    // picture.
    EXPECT_FALSE(created.form->ExtraFormulaBox()->isChecked());
    EXPECT_FALSE(created.form->IntensifyBox()->isChecked());
    EXPECT_EQ(created.random.runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, Shortcut,
                         testing::Values(ShortcutCase{"CopyOnTheFirstBox", 1, QKeySequence::Copy},
                                         ShortcutCase{"CopyOnTheSecondBox", 2, QKeySequence::Copy},
                                         ShortcutCase{"SaveOnTheFirstBox", 1, QKeySequence::Save},
                                         ShortcutCase{"SaveOnTheSecondBox", 2, QKeySequence::Save}),
                         CaseName());

struct PictureCase
{
    const char* name;
    RunOptions options;
};

class SavedPicture : public testing::TestWithParam<PictureCase>
{
};

TEST_P(SavedPicture, IsTheRenderersFileAndItsNameIsOfferedInThePicturesFolder)
{
    // The folder the dialog starts in, before this save makes it remember another.
    const QString startFolder = SaveFolder();
    // The folder and what was saved in it are removed when the test ends.
    const QTemporaryDir folder;
    SeededForm seeded(Seed, GetParam().options);
    const QString saved = folder.filePath(QStringLiteral("saved.png"));
    QString proposed;
    // The second argument is the full path the dialog would propose. It is kept for the check at
    // the end, while the save itself goes to the temporary folder.
    seeded.form->PictureCommands()->chooseSaveFile = [&](const QString&, const QString& offered, const QString&) {
        proposed = offered;
        return saved;
    };
    seeded.form->PictureCommands()->SavePicture->trigger();

    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    // The renderer gets the same seed and options as the form, so any difference in the files
    // comes from the saving.
    const RendererRun run = RunRenderer(QStringList{"--seed", QString::number(Seed), "-o", rendered} + OptionArguments(GetParam().options));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_EQ(FileBytes(saved), FileBytes(rendered));
    // Two empty results would also be equal, so the comparison counts only with real contents.
    EXPECT_FALSE(FileBytes(saved).isEmpty());
    // The proposed name carries the seed, and its folder is the one read before the save.
    EXPECT_EQ(proposed, QDir(startFolder).filePath(QStringLiteral("selvanto-43210987.png")));
}

// A copy is the renderer's file, parameters and all, so that a copy pasted
// into a file draws again; the seed comes as text beside it.
TEST_P(SavedPicture, CopiedIsTheRenderersFileWithTheSeedAsText)
{
    const QTemporaryDir folder;
    SeededForm seeded(Seed, GetParam().options);
    seeded.form->PictureCommands()->CopyPicture->trigger();

    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    // Used twice: as arguments for the renderer and, joined by spaces, as the text expected on the
    // clipboard.
    const QStringList seed = QStringList{"--seed", QString::number(Seed)} + OptionArguments(GetParam().options);
    const RendererRun run = RunRenderer(QStringList{"-o", rendered} + seed);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The PNG bytes must be offered unchanged, since decoding and encoding again could lose the
    // parameters kept in them.
    EXPECT_EQ(copied->data(QStringLiteral("image/png")), FileBytes(rendered));
    EXPECT_EQ(copied->text(), seed.join(QLatin1Char(' ')));
    // Programs that ask for a plain image get the same pixels.
    EXPECT_EQ(QGuiApplication::clipboard()->image(), QImage(rendered).convertToFormat(QImage::Format_RGB888));
}

INSTANTIATE_TEST_SUITE_P(Options, SavedPicture,
                         testing::Values(PictureCase{"Plain", {}}, PictureCase{"ExtraFormula", {true, false}},
                                         PictureCase{"Intensified", {false, true}}),
                         CaseName());

TEST(SavedPicture, WithoutSeedIsTheRenderersFileFromTheSameDraws)
{
    const QTemporaryDir folder;
    CreatedForm created;
    const QString saved = folder.filePath(QStringLiteral("saved.png"));
    QString proposed;
    created.form->PictureCommands()->chooseSaveFile = [&](const QString&, const QString& offered, const QString&) {
        proposed = offered;
        return saved;
    };
    created.form->PictureCommands()->SavePicture->trigger();

    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    // These are the numbers the form's random source delivers for its first picture, the same that
    // the menu shows for a picture without a seed.
    const RendererRun run = RunRenderer({"--draws", "0,1,1,100,100", "-o", rendered});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_EQ(FileBytes(saved), FileBytes(rendered));
    // Without a seed there is no number to put in the name, so the plain one is proposed.
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/selvanto.png"))) << proposed.toStdString();
}

TEST(SavedPicture, NothingIsWrittenWhenTheDialogIsCancelled)
{
    const QTemporaryDir folder;
    CreatedForm created;
    // The empty name stands for Cancel.
    created.form->PictureCommands()->chooseSaveFile = [](const QString&, const QString&, const QString&) { return QString(); };
    created.form->PictureCommands()->SavePicture->trigger();
    EXPECT_TRUE(FolderEntries(folder.path()).isEmpty());
}

// Files may grow no larger than this many bytes while it lives, and writing
// past it fails as on a full disk instead of ending the process.
class FileSizeLimit
{
public:
    // Saves the old limit, has the signal ignored, and only then lowers the limit, so that no
    // write can meet the limit while the signal still ends the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends a process that writes past the limit. Once it is ignored, the
        // write returns an error that the program can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit changes. The hard one stays as it was, so the destructor may raise
        // the soft limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in a fitting order: the limit is lifted first, and the signal gets
    // its old handler once the limit no longer bites.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // The limit belongs to the whole process, and a copy's destructor would lift it too early.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

struct SaveFailureCase
{
    const char* name;
    const char* target; // in the test's folder
    const char* complaint;
};

class SaveFailure : public testing::TestWithParam<SaveFailureCase>
{
};

// The folder holds a file "kept.png" and a folder "folder" before the save;
// afterwards it holds exactly those, unchanged.
TEST_P(SaveFailure, IsShownInAMessageBoxAndLeavesNothingBehind)
{
    const QTemporaryDir folder;
    QFile kept(folder.filePath(QStringLiteral("kept.png")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept as it was");
    kept.close();
    // Serves as the target of the case that tries to save over a folder.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    CreatedForm created;
    const QString target = folder.filePath(QString::fromUtf8(GetParam().target));
    created.form->PictureCommands()->chooseSaveFile = [&target](const QString&, const QString&, const QString&) { return target; };
    ShownMessage shown;
    AnswerNextMessageBox(shown);
    {
        // The block ends the limit right after the save, so the checks below run without it. Only
        // the case named FullDisk gets 1000 bytes; kept.png, with its 14 bytes, was written
        // before.
        const FileSizeLimit disk(QStringLiteral("FullDisk") == QLatin1String(GetParam().name) ? 1000 : RLIM_INFINITY);
        created.form->PictureCommands()->SavePicture->trigger();
    }

    EXPECT_EQ(shown.title, QStringLiteral("Selvanto"));
    // The message must give the full path, so the user can tell which file was not saved.
    EXPECT_TRUE(shown.text.contains(target)) << shown.text.toStdString();
    // Part of the wording may come from the system, as in "No such file or directory", so upper
    // and lower case are not told apart.
    EXPECT_TRUE(shown.text.contains(QString::fromUtf8(GetParam().complaint), Qt::CaseInsensitive)) << shown.text.toStdString();
    // An exact list: a half-written or temporary file left beside the target would show up here.
    EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"folder", "kept.png"}));
    // In the FullDisk case this file is the target itself, so a failed save must not have cut or
    // replaced the old contents.
    EXPECT_EQ(FileBytes(kept.fileName()), QByteArray("kept as it was"));
    EXPECT_TRUE(created.form->isVisible());
}

// The three ways to fail are a parent folder that does not exist, a target that is a folder, and a
// write that stops partway over an existing file.
INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailure,
    testing::Values(SaveFailureCase{"MissingFolder", "missing/picture.png", "no such file"},
                    SaveFailureCase{"NameOfAFolder", "folder", "cannot write"},
                    SaveFailureCase{"FullDisk", "kept.png", "cannot write"}),
    CaseName());

} // namespace
