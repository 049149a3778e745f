/*
 * Asks a window for an animation through its own menu action, with the file chooser replaced by a
 * lambda, and compares the file it writes byte for byte with the renderer program's file for the
 * same seed. The progress dialog and a click on the window are checked while the export is still
 * pending, so those steps must stay ahead of the wait.
 */
#include "app/save_folder.h"
#include "tests/app/export_checks.h"
#include "app/export_job.h"
#include "tests/app/form_fixture.h"
#include "app/picture_menu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/renderer_process.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Seed = 43210987;
constexpr int ExportDeadlineMs = 300000;

// The animation is of the picture shown when it was asked for, and the
// window draws on while it is written.
TEST(SaveAnimation, WritesTheRenderersFileInTheBackground)
{
    // The folder the dialog starts in, before this save makes it remember another.
    const QString startFolder = SaveFolder();
    // Declared before the form, so that the form is destroyed first and the directory is still
    // there as long as the form is.
    const QTemporaryDir folder;
    SeededForm seeded(Seed, {});
    const QString saved = folder.filePath(QStringLiteral("saved.gif"));
    QString proposed;
    seeded.form->PictureCommands()->chooseSaveFile = [&](const QString&, const QString& offered, const QString&) {
        proposed = offered;
        return saved;
    };
    seeded.form->PictureCommands()->SaveAnimation->trigger();

    auto* progress = seeded.form->findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Selvanto"));
    // The click makes another picture the finished one before the export is over; the saved file
    // must still be that of Seed.
    QTest::mouseClick(seeded.form->windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_NE(seeded.form->Controller().Finished()->seed, Seed);
    ASSERT_TRUE(QTest::qWaitFor([&seeded] { return !Exporting(*seeded.form); }, ExportDeadlineMs));

    const QString rendered = folder.filePath(QStringLiteral("rendered.gif"));
    const RendererRun run = RunRenderer({"--seed", QString::number(Seed), "--animate", rendered});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_EQ(FileBytes(saved), FileBytes(rendered));
    EXPECT_FALSE(FileBytes(saved).isEmpty());
    EXPECT_EQ(proposed, QDir(startFolder).filePath(QStringLiteral("selvanto-43210987.gif")));
    EXPECT_EQ(seeded.form->findChild<QProgressDialog*>(), nullptr);
}

} // namespace
