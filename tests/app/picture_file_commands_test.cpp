/*
 * Triggers the commands for a new picture, for opening a file and for quitting, and tells by the
 * seed of the finished picture what the window did. The forms start from seed 500, so any other
 * seed shows that a different picture was drawn. The file dialog is replaced by a function that
 * returns a name at once.
 */
#include "app/help_menu.h"
#include "tests/app/form_fixture.h"
#include "tests/support/renderer_process.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using picture::PictureRecipe;

namespace {

// Gives the finished picture's seed, and nothing both when no picture is finished and when the
// finished one has no seed. The cast is there to call Controller() on a const form; the form is
// only read.
std::optional<std::uint32_t> ShownSeed(const TForm1& form)
{
    const std::optional<PictureRecipe>& shown = const_cast<TForm1&>(form).Controller().Finished();
    return shown ? shown->seed : std::nullopt;
}

} // namespace

TEST(PictureFileCommands, NewPictureDrawsANewOne)
{
    SeededForm seeded(500, {});
    // Must come before the trigger, which uses up the pinned seed.
    seeded.random.PinNextSeed(501);
    seeded.form->NewPicture->trigger();
    EXPECT_EQ(ShownSeed(*seeded.form), 501U);
}

TEST(PictureFileCommands, OpenPictureDrawsTheChosenFileAgain)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("kept.png"));
    const RendererRun run = RunRenderer({QStringLiteral("--seed"), QStringLiteral("777"), QStringLiteral("--intensify"),
                                         QStringLiteral("-o"), file});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    SeededForm seeded(500, {});
    seeded.form->chooseOpenFile = [&file] { return file; };
    seeded.form->OpenPicture->trigger();
    EXPECT_EQ(ShownSeed(*seeded.form), 777U);
    EXPECT_TRUE(seeded.form->Controller().Finished()->options.intensify);
    // Cancelled: nothing changes.
    seeded.form->chooseOpenFile = [] { return QString(); };
    // An empty name is what a cancelled dialog returns, so the picture from seed 777 has to stay.
    seeded.form->OpenPicture->trigger();
    EXPECT_EQ(ShownSeed(*seeded.form), 777U);
}

TEST(PictureFileCommands, OpenPictureSaysWhatIsWrongWithAFileThatKeepsNone)
{
    SeededForm seeded(500, {});
    seeded.form->chooseOpenFile = [] { return QStringLiteral(SELVANTO_NOT_A_PNG); };
    ShownMessage shown;
    AnswerNextMessageBox(shown);
    seeded.form->OpenPicture->trigger();
    // The message must name the file that was refused, and the old picture must remain.
    EXPECT_TRUE(shown.text.contains(QStringLiteral("org.selvanto.Selvanto.desktop"))) << qPrintable(shown.text);
    EXPECT_EQ(ShownSeed(*seeded.form), 500U);
}

TEST(PictureFileCommands, CtrlQQuitsWhileTheKeysBoxHasTheFocus)
{
    SeededForm seeded(500, {});
    seeded.form->HelpCommands()->Keys->trigger();
    auto* keys = seeded.form->findChild<QMessageBox*>();
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(keys));
    // The key is sent to the Keys box, a window of its own, and must still close the main form.
    QTest::keyClick(keys, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(seeded.form->isVisible());
}
