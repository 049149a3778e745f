#include "export_checks.h"
#include "export_job.h"
#include "form_fixture.h"
#include "picture_menu.h"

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

#include "case_name.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Seed = 43210987;
constexpr int ExportDeadlineMs = 300000;

// The animation is of the picture shown when it was asked for, and the
// window draws on while it is written.
TEST(SaveAnimation, WritesTheRenderersFileInTheBackground)
{
    const QTemporaryDir folder;
    SeededForm seeded(Seed, {});
    const QString saved = folder.filePath(QStringLiteral("saved.gif"));
    QString proposed;
    seeded.form->ContextMenu->chooseSaveFile = [&](const QString&, const QString& offered, const QString&) {
        proposed = offered;
        return saved;
    };
    seeded.form->ContextMenu->SaveAnimation->trigger();

    auto* progress = seeded.form->findChild<QProgressDialog*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Selvanto"));
    QTest::mouseClick(seeded.form->windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_NE(seeded.form->ShownPicture()->seed, Seed);
    ASSERT_TRUE(QTest::qWaitFor([&seeded] { return !Exporting(*seeded.form); }, ExportDeadlineMs));

    const QString rendered = folder.filePath(QStringLiteral("rendered.gif"));
    RunRenderer({"--seed", QString::number(Seed), "--animate", rendered});
    EXPECT_EQ(FileBytes(saved), FileBytes(rendered));
    EXPECT_FALSE(FileBytes(saved).isEmpty());
    EXPECT_EQ(proposed, QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                            .filePath(QStringLiteral("selvanto-43210987.gif")));
    EXPECT_EQ(seeded.form->findChild<QProgressDialog*>(), nullptr);
}

struct StopCase
{
    const char* name;
    std::function<void(CreatedForm&)> stop;
};

void PrintTo(const StopCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class StoppedExport : public testing::TestWithParam<StopCase>
{
};

TEST_P(StoppedExport, LeavesNoFileAndNoMessage)
{
    const QTemporaryDir folder;
    CreatedForm created;
    created.form->CheckBox2->setChecked(true);
    created.Click({300, 200});
    const QString target = folder.filePath(QStringLiteral("growth.webp"));
    created.form->ContextMenu->chooseSaveFile = [&target](const QString&, const QString&, const QString&) { return target; };
    created.form->ContextMenu->SaveAnimation->trigger();
    ASSERT_TRUE(Exporting(*created.form));

    GetParam().stop(created);

    ASSERT_TRUE(QTest::qWaitFor([&created] { return !created.form || !Exporting(*created.form); }, ExportDeadlineMs));
    EXPECT_TRUE(FolderEntries(folder).isEmpty()) << FolderEntries(folder).join(' ').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StoppedExport,
    testing::Values(StopCase{"CancelButton",
                             [](CreatedForm& created) {
                                 auto* button = created.form->findChild<QProgressDialog*>()->findChild<QPushButton*>();
                                 QTest::mouseClick(button, Qt::LeftButton);
                             }},
                    StopCase{"WindowClosed", [](CreatedForm& created) { created.form.reset(); }}),
    CaseName());

struct ExportFailureCase
{
    const char* name;
    const char* target; // in the test's folder
    const char* complaint;
};

void PrintTo(const ExportFailureCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ExportFailure : public testing::TestWithParam<ExportFailureCase>
{
};

TEST_P(ExportFailure, IsShownInAMessageBoxAndLeavesNoFile)
{
    const QTemporaryDir folder;
    CreatedForm created;
    const QString target = folder.filePath(QString::fromUtf8(GetParam().target));
    created.form->ContextMenu->chooseSaveFile = [&target](const QString&, const QString&, const QString&) { return target; };
    ShownMessage shown;
    AnswerNextMessageBox(shown);
    created.form->ContextMenu->SaveAnimation->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.text.isEmpty(); }, ExportDeadlineMs));

    EXPECT_EQ(shown.title, QStringLiteral("Selvanto"));
    EXPECT_TRUE(shown.text.contains(target)) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QString::fromUtf8(GetParam().complaint))) << shown.text.toStdString();
    EXPECT_TRUE(FolderEntries(folder).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&created] { return !Exporting(*created.form); }, ExportDeadlineMs));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ExportFailure,
    testing::Values(ExportFailureCase{"MissingFolder", "missing/growth.gif", "No such file"},
                    ExportFailureCase{"NotAnAnimationName", "growth.png", "as .gif or .webp"}),
    CaseName());

} // namespace
