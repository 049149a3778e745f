/*
 * Triggers the wallpaper save, waits for the background export and compares the file byte for byte
 * with the renderer's for the same seed, options and size. The screen's pixel size is worked out
 * once and serves both the expected file name and the renderer's --size.
 */
#include "tests/app/export_checks.h"
#include "tests/app/form_fixture.h"

#include "app/picture_menu.h"

#include <QAction>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/files.h"
#include "tests/support/renderer_process.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Seed = 43210987;
constexpr int ExportDeadlineMs = 300000;

// The wallpaper of the window's screen, written in the background: the
// renderer's --size picture of the screen's pixels, named by that size.
TEST(SaveForThisScreen, WritesTheRenderersWallpaperOfTheScreensSize)
{
    const QTemporaryDir folder;
    SeededForm seeded(Seed, {false, true});
    // QScreen::size() is in device-independent pixels, so it is multiplied by the ratio: 1920 by
    // 1080 at a ratio of 2 gives 3840 by 2160.
    const QSize screen = seeded.form->screen()->size() * seeded.form->screen()->devicePixelRatio();
    ASSERT_GE(screen.width(), 780);
    ASSERT_GE(screen.height(), 550);
    const QString saved = folder.filePath(QStringLiteral("saved.png"));
    QString proposed;
    seeded.form->PictureCommands()->chooseSaveFile = [&](const QString&, const QString& offeredName, const QString&) {
        proposed = offeredName;
        return saved;
    };
    seeded.form->PictureCommands()->SaveForThisScreen->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&seeded] { return !Exporting(*seeded.form); }, ExportDeadlineMs));

    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("selvanto-43210987-%1.png").arg(size));
    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    // --intensify repeats the form's {false, true}; without it the two files would be drawn with
    // different options.
    const RendererRun run = RunRenderer({"--seed", QString::number(Seed), "--intensify", "--size", size, "-o", rendered});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_FALSE(FileBytes(saved).isEmpty());
    EXPECT_TRUE(FileBytes(saved) == FileBytes(rendered));
}

} // namespace
