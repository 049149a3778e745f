#include "app/picture_menu.h"
#include "app/save_folder.h"
#include "tests/app/export_checks.h"
#include "tests/app/form_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/support/renderer_process.h"

#include <QAction>
#include <QDir>
#include <QProgressDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using app::PictureMenu;

namespace {

constexpr std::uint32_t Seed = 43210987;
constexpr int ExportDeadlineMs = 300000;

// A save the window writes in the background, next to the renderer's
// command for the same file. Size is the screen's pixels as WxH, for the
// saves that depend on the screen.
struct BackgroundSaveCase
{
    const char* name;
    generator::RunOptions options;
    QAction* PictureMenu::*command;
    const char* suffix;
    // The sizes the save offers to choose from; it asks for none when empty.
    QStringList offeredSizes;
    QString (*proposedName)(const QString& size);
    QStringList (*rendererWords)(const QString& size);
};

const QString SeedWord = QString::number(Seed);

const BackgroundSaveCase BackgroundSaveCases[] = {
    {"Animation", {}, &PictureMenu::SaveAnimation, "gif", {},
     [](const QString&) { return QStringLiteral("selvanto-43210987.gif"); },
     [](const QString&) { return QStringList{"--seed", SeedWord, "--animate"}; }},
    // Offered by their pixels; the second is chosen.
    {"LargePicture", {true, false}, &PictureMenu::SaveLargePicture, "png",
     {"1560 × 1100", "2340 × 1650", "3120 × 2200", "3900 × 2750", "4680 × 3300", "5460 × 3850", "6240 × 4400"},
     [](const QString&) { return QStringLiteral("selvanto-43210987-2340x1650.png"); },
     [](const QString&) { return QStringList{"--seed", SeedWord, "--extra", "--scale", "3", "-o"}; }},
    // The wallpaper of the window's screen, in the screen's own pixels.
    {"ForThisScreen", {false, true}, &PictureMenu::SaveForThisScreen, "png", {},
     [](const QString& size) { return QStringLiteral("selvanto-43210987-%1.png").arg(size); },
     [](const QString& size) { return QStringList{"--seed", SeedWord, "--intensify", "--size", size, "-o"}; }},
};

class BackgroundSave : public testing::TestWithParam<BackgroundSaveCase>
{
};

// The file is the renderer's for the picture shown when the save was asked
// for, under the name proposed in the save folder, and the window draws on
// while it is written.
TEST_P(BackgroundSave, WritesTheRenderersFileWhileTheWindowDrawsOn)
{
    const BackgroundSaveCase& save = GetParam();
    // The folder the dialog starts in, before this save makes it remember another.
    const QString startFolder = SaveFolder();
    const QTemporaryDir folder;
    SeededForm seeded(Seed, save.options);
    const QSize screen = seeded.form->screen()->size() * seeded.form->screen()->devicePixelRatio();
    ASSERT_GE(screen.width(), 780);
    ASSERT_GE(screen.height(), 550);
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    QStringList offered;
    seeded.form->PictureCommands()->chooseSize = [&offered](const QStringList& sizes) {
        offered = sizes;
        return 1;
    };
    const QString saved = folder.filePath(QStringLiteral("saved.") + save.suffix);
    QString proposed;
    seeded.form->PictureCommands()->chooseSaveFile = [&](const QString&, const QString& offeredName, const QString&) {
        proposed = offeredName;
        return saved;
    };
    (seeded.form->PictureCommands()->*save.command)->trigger();

    auto* progress = seeded.form->findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Selvanto"));
    QTest::mouseClick(seeded.form->windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_NE(seeded.form->Controller().Finished()->seed, Seed);
    ASSERT_TRUE(QTest::qWaitFor([&seeded] { return !Exporting(*seeded.form); }, ExportDeadlineMs));

    EXPECT_EQ(offered, save.offeredSizes);
    EXPECT_EQ(proposed, QDir(startFolder).filePath(save.proposedName(size)));
    const QString rendered = folder.filePath(QStringLiteral("rendered.") + save.suffix);
    const RendererRun run = RunRenderer(save.rendererWords(size) << rendered);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_FALSE(FileBytes(saved).isEmpty());
    EXPECT_TRUE(FileBytes(saved) == FileBytes(rendered));
    EXPECT_EQ(seeded.form->findChild<QProgressDialog*>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Saves, BackgroundSave, testing::ValuesIn(BackgroundSaveCases), CaseName());

TEST(SaveLargePicture, AsksForNoFileWhenNoSizeIsChosen)
{
    CreatedForm created;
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
