/*
 * Drives the large-picture save through both of its questions, size and then file, each answered
 * by a lambda. One test follows the export to its end and compares the file with the renderer's,
 * after a click has already replaced the picture in the window; the other declines the size and
 * expects neither a file question nor an export.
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

// The sizes are offered by their pixels, the picture is the one shown when
// it was asked for, and the window draws on while it is written.
TEST(SaveLargePicture, WritesTheRenderersFileInTheBackground)
{
    // The folder the dialog starts in, before this save makes it remember another.
    const QString startFolder = SaveFolder();
    const QTemporaryDir folder;
    SeededForm seeded(Seed, {true, false});
    QStringList offered;
    seeded.form->PictureCommands()->chooseSize = [&](const QStringList& sizes) {
        offered = sizes;
        // indexOf gives 1 here. Were the size not offered it would give -1, which counts as no
        // choice, and the missing progress dialog would stop the test.
        return static_cast<int>(sizes.indexOf(QStringLiteral("2340 × 1650")));
    };
    const QString saved = folder.filePath(QStringLiteral("saved.png"));
    QString proposed;
    seeded.form->PictureCommands()->chooseSaveFile = [&](const QString&, const QString& offeredName, const QString&) {
        proposed = offeredName;
        return saved;
    };
    seeded.form->PictureCommands()->SaveLargePicture->trigger();

    auto* progress = seeded.form->findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    QTest::mouseClick(seeded.form->windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_NE(seeded.form->Controller().Finished()->seed, Seed);
    ASSERT_TRUE(QTest::qWaitFor([&seeded] { return !Exporting(*seeded.form); }, ExportDeadlineMs));

    // Each size is a whole multiple of 780 by 550, from 2 times (1560 × 1100) to 8 times (6240 ×
    // 4400).
    EXPECT_EQ(offered, (QStringList{"1560 × 1100", "2340 × 1650", "3120 × 2200", "3900 × 2750", "4680 × 3300", "5460 × 3850",
                                    "6240 × 4400"}));
    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    // 2340 / 780 and 1650 / 550 are both 3, hence --scale 3; --extra repeats the form's {true,
    // false}.
    const RendererRun run = RunRenderer({"--seed", QString::number(Seed), "--extra", "--scale", "3", "-o", rendered});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_FALSE(FileBytes(saved).isEmpty());
    EXPECT_TRUE(FileBytes(saved) == FileBytes(rendered));
    EXPECT_EQ(proposed, QDir(startFolder).filePath(QStringLiteral("selvanto-43210987-2340x1650.png")));
    // findChild would find a hidden dialog too, so the dialog has to be deleted, not just closed.
    EXPECT_EQ(seeded.form->findChild<QProgressDialog*>(), nullptr);
}

TEST(SaveLargePicture, AsksForNoFileWhenNoSizeIsChosen)
{
    CreatedForm created;
    // Set by the file chooser alone, so it tells whether the save went on past the size question.
    bool asked = false;
    created.form->PictureCommands()->chooseSize = [](const QStringList&) { return -1; };
    created.form->PictureCommands()->chooseSaveFile = [&asked](const QString&, const QString&, const QString&) {
        asked = true;
        return QString();
    };
    created.form->PictureCommands()->SaveLargePicture->trigger();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(Exporting(*created.form));
}

} // namespace
