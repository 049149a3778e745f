// What both background saves, the animation and the large picture, share:
// stopped, or failing, they leave no file behind.
#include "tests/support/case_name.h"
#include "tests/support/files.h"
#include "tests/app/export_checks.h"
#include "tests/app/form_fixture.h"
#include "app/picture_menu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using app::PictureMenu;

namespace {

// Five minutes in milliseconds. It is an upper bound: qWaitFor returns as soon as its condition
// holds, so a long deadline costs time only when a case fails.
constexpr int ExportDeadlineMs = 300000;

void SaveAnimation(PictureMenu& menu)
{
    menu.SaveAnimation->trigger();
}

// The largest size, which takes longest.
void SaveLargePicture(PictureMenu& menu)
{
    // Answers with the last index, so the list must end with its largest size: of four sizes it
    // picks 3. It has to be in place before the action is triggered.
    menu.chooseSize = [](const QStringList& sizes) { return static_cast<int>(sizes.size()) - 1; };
    menu.SaveLargePicture->trigger();
}

// Reaches the button through the form's children. Neither lookup is tested for null, so call this
// only while the form has its progress dialog.
void PressCancel(CreatedForm& created)
{
    auto* button = created.form->findChild<QProgressDialog*>()->findChild<QPushButton*>();
    QTest::mouseClick(button, Qt::LeftButton);
}

void CloseWindow(CreatedForm& created)
{
    // Leaves created.form null, so whatever runs afterwards must test it before using it.
    created.form.reset();
}

struct StopCase
{
    const char* name;
    const char* target; // in the test's folder
    void (*save)(PictureMenu&);
    // Takes the whole fixture rather than the menu, because closing the window means resetting the
    // form that the fixture holds.
    void (*stop)(CreatedForm&);
};

class StoppedSave : public testing::TestWithParam<StopCase>
{
};

// An intensified picture, stopped as soon as its save starts.
TEST_P(StoppedSave, LeavesNoFileAndNoMessage)
{
    const QTemporaryDir folder;
    CreatedForm created;
    created.form->IntensifyBox()->setChecked(true);
    created.Click({300, 200});
    const QString target = folder.filePath(QString::fromUtf8(GetParam().target));
    created.form->PictureCommands()->chooseSaveFile = [&target](const QString&, const QString&, const QString&) { return target; };
    GetParam().save(*created.form->PictureCommands());
    // Without a save under way the folder would be empty anyway, and the checks below would prove
    // nothing.
    ASSERT_TRUE(Exporting(*created.form));

    GetParam().stop(created);

    // The null test comes first because a closed window has no form left to ask. In that case the
    // wait ends at once, so the save's file must already be gone when reset() returns.
    ASSERT_TRUE(QTest::qWaitFor([&created] { return !created.form || !Exporting(*created.form); }, ExportDeadlineMs));
    // Lists the folder instead of looking for the target, so a partial file under another name
    // fails the case too.
    EXPECT_TRUE(FolderEntries(folder.path()).isEmpty()) << FolderEntries(folder.path()).join(' ').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, StoppedSave,
                         testing::Values(StopCase{"AnimationCancelButton", "growth.webp", SaveAnimation, PressCancel},
                                         StopCase{"AnimationWindowClosed", "growth.webp", SaveAnimation, CloseWindow},
                                         StopCase{"LargePictureCancelButton", "large.png", SaveLargePicture, PressCancel},
                                         StopCase{"LargePictureWindowClosed", "large.png", SaveLargePicture, CloseWindow}),
                         CaseName());

struct FailureCase
{
    const char* name;
    const char* target; // in the test's folder
    void (*save)(PictureMenu&);
    // A part of the expected text; the rest of the message may change freely.
    const char* complaint;
};

class FailedSave : public testing::TestWithParam<FailureCase>
{
};

TEST_P(FailedSave, IsShownInAMessageBoxAndLeavesNoFile)
{
    const QTemporaryDir folder;
    CreatedForm created;
    const QString target = folder.filePath(QString::fromUtf8(GetParam().target));
    created.form->PictureCommands()->chooseSaveFile = [&target](const QString&, const QString&, const QString&) { return target; };
    ShownMessage shown;
    // Set up before the save starts, so that a box shown during the call itself is answered too.
    AnswerNextMessageBox(shown);
    GetParam().save(*created.form->PictureCommands());
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.text.isEmpty(); }, ExportDeadlineMs));

    EXPECT_EQ(shown.title, QStringLiteral("Selvanto"));
    EXPECT_TRUE(shown.text.contains(target)) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QString::fromUtf8(GetParam().complaint))) << shown.text.toStdString();
    EXPECT_TRUE(FolderEntries(folder.path()).isEmpty());
    // After the message the form must also leave its exporting state, or a failed save would count
    // as still running.
    EXPECT_TRUE(QTest::qWaitFor([&created] { return !Exporting(*created.form); }, ExportDeadlineMs));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSave,
    testing::Values(FailureCase{"AnimationInAMissingFolder", "missing/growth.gif", SaveAnimation, "No such file"},
                    FailureCase{"AnimationNotNamedAsOne", "growth.png", SaveAnimation, "as .gif or .webp"},
                    FailureCase{"LargePictureInAMissingFolder", "missing/large.png", SaveLargePicture, "No such file"}),
    CaseName());

} // namespace
