/*
 * Checks which folder the save dialogs start in: the pictures folder, the home folder in its
 * absence, or the folder of the last saved file while that still exists. OfferedFolders triggers a
 * save action once per prepared answer and records the folder proposed each time, so an answer can
 * show its effect only in the next offer. The remembered folder outlives the form that stored it,
 * whereas the check boxes do not carry over.
 */
#include "tests/app/form_fixture.h"
#include "app/picture_menu.h"
#include "app/save_folder.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t Seed = 43210987;

// The folders the save dialogs of this window are offered, one per save, each
// save answered with the next of these files ("" for Cancel).
QStringList OfferedFolders(TForm1& form, const QStringList& answers, QAction* save)
{
    QStringList offered;
    for (const QString& answer : answers) {
        // The lambda holds this round's answer by reference, so it is set anew before each
        // trigger().
        form.PictureCommands()->chooseSaveFile = [&](const QString&, const QString& proposed, const QString&) {
            offered.append(QFileInfo(proposed).path());
            return answer;
        };
        save->trigger();
    }
    return offered;
}

// The pictures folder where there is one, else the home folder.
QString Pictures()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// A home of the test's own, with no pictures folder until the test makes one.
class OtherHome
{
public:
    OtherHome() : home_(qgetenv("HOME")) { qputenv("HOME", folder_.path().toLocal8Bit()); }
    ~OtherHome() { qputenv("HOME", home_); }
    OtherHome(const OtherHome&) = delete;
    OtherHome& operator=(const OtherHome&) = delete;

    QString Path() const { return folder_.path(); }

private:
    // Declared first, so the directory exists before the constructor's body points HOME at it, and
    // is removed only after the destructor has put HOME back.
    QTemporaryDir folder_;
    QByteArray home_;
};

TEST(SaveFolder, IsTheHomeFolderWhereThereIsNoPicturesFolder)
{
    const OtherHome home;
    // Stops the test where Qt places the pictures folder elsewhere, for then the mkdir below would
    // prove nothing.
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), home.Path() + QStringLiteral("/Pictures"));
    EXPECT_EQ(SaveFolder(), home.Path());
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("Pictures")));
    EXPECT_EQ(SaveFolder(), home.Path() + QStringLiteral("/Pictures"));
}

TEST(SaveFolder, IsThePicturesFolderUntilAFileIsSaved)
{
    SeededForm seeded(Seed, {});
    EXPECT_EQ(OfferedFolders(*seeded.form, {QString(), QString()}, seeded.form->PictureCommands()->SavePicture),
              (QStringList{Pictures(), Pictures()}));
}

TEST(SaveFolder, IsTheFolderOfTheLastSavedPictureForPicturesAndAnimations)
{
    const QTemporaryDir folder;
    SeededForm seeded(Seed, {});
    const QString saved = folder.filePath(QStringLiteral("saved.png"));
    // The first offer is made before its answer is known, so saved.png changes only the second.
    EXPECT_EQ(OfferedFolders(*seeded.form, {saved, QString()}, seeded.form->PictureCommands()->SavePicture),
              (QStringList{Pictures(), folder.path()}));
    EXPECT_EQ(OfferedFolders(*seeded.form, {QString()}, seeded.form->PictureCommands()->SaveAnimation),
              QStringList{folder.path()});
}

TEST(SaveFolder, IsRememberedForTheNextRunButNotTheCheckBoxes)
{
    const QTemporaryDir folder;
    {
        SeededForm first(Seed, {true, true});
        OfferedFolders(*first.form, {folder.filePath(QStringLiteral("saved.png"))}, first.form->PictureCommands()->SavePicture);
    }
    CreatedForm next;
    EXPECT_EQ(SaveFolder(), folder.path());
    EXPECT_FALSE(next.form->ExtraFormulaBox()->isChecked());
    EXPECT_FALSE(next.form->IntensifyBox()->isChecked());
}

TEST(SaveFolder, IsThePicturesFolderAgainWhenTheRememberedOneIsGone)
{
    QString gone;
    {
        // Leaving the block deletes the directory, and the assertion inside proves that it was the
        // remembered one until then.
        const QTemporaryDir folder;
        gone = folder.path();
        RememberSaveFolder(folder.filePath(QStringLiteral("saved.png")));
        ASSERT_EQ(SaveFolder(), gone);
    }
    EXPECT_EQ(SaveFolder(), Pictures());
}

} // namespace
