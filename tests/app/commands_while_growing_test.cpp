/*
 * Checks that saving and copying work on a picture that is still being drawn. A timer set before
 * the click fires inside the paced run, notes the recipe on the screen and triggers both commands.
 * The click returns once the picture is finished; the test then waits for the export to end and
 * compares the file and the clipboard with the renderer's output.
 */
#include "tests/app/export_checks.h"
#include "tests/app/form_fixture.h"

#include "app/picture_menu.h"
#include "controller/picture_controller.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/support/files.h"
#include "tests/support/renderer_process.h"

#include <gtest/gtest.h>

#include <optional>

using picture::PictureRecipe;

namespace {

constexpr std::uint32_t Seed = 43210987;
constexpr int PaceSeconds = 2;
constexpr int ExportDeadlineMs = 300000;

// While a picture grows at its pace, Save picture and Copy picture act at
// once on it, as it will be once finished: the file and the clipboard get
// the renderer's PNG of that picture.
TEST(CommandsWhileAPictureGrows, SaveAndCopyActAtOnceOnTheGrowingPicture)
{
    const QTemporaryDir folder;
    SeededForm seeded(Seed, {true, false});
    TForm1& form = *seeded.form;
    form.Controller().SetViewing(controller::ViewingChoices{PaceSeconds, false, 10});
    const QString saved = folder.filePath(QStringLiteral("saved.png"));
    form.PictureCommands()->chooseSaveFile = [&saved](const QString&, const QString&, const QString&) { return saved; };
    // Emptied so that an older image can't pass for the copied one.
    QGuiApplication::clipboard()->clear();

    std::optional<PictureRecipe> growing;
    // Starts at the failing value, so only the timer's own reading can make the check pass.
    bool finishedWhenGiven = true;
    // 2 * 1000 / 4 = 500 ms, a quarter of the pace. The timer has to be started first, because
    // Image1Click holds the test until the run is over.
    QTimer::singleShot(PaceSeconds * 1000 / 4, &form, [&] {
        growing = form.Controller().OnScreen();
        finishedWhenGiven = form.Controller().Finished().has_value();
        form.PictureCommands()->SavePicture->trigger();
        form.PictureCommands()->CopyPicture->trigger();
    });
    form.Image1Click();

    ASSERT_TRUE(growing);
    EXPECT_FALSE(finishedWhenGiven) << "the commands came after the picture had finished";
    ASSERT_TRUE(growing->seed);
    EXPECT_EQ(form.Controller().Finished()->seed, growing->seed);
    ASSERT_TRUE(QTest::qWaitFor([&form] { return !Exporting(form); }, ExportDeadlineMs));

    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    // The click drew a new picture, so its seed comes from the noted recipe, not from the
    // constant.
    const RendererRun run = RunRenderer({"--seed", QString::number(*growing->seed), "--extra", "-o", rendered});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_FALSE(FileBytes(saved).isEmpty());
    EXPECT_TRUE(FileBytes(saved) == FileBytes(rendered));
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->data(QStringLiteral("image/png")) == FileBytes(rendered));
}

} // namespace
