#include "tests/controller/controller_fixture.h"

#include "history/history_file.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using controller::PictureRecords;
using controller::RecordsTrouble;
using history::EntryLine;
using history::HistoryEntry;

namespace {

constexpr std::uint32_t First = ControlledPictures::First;
// Far longer than any file work takes on a loaded machine.
constexpr int Deadline = 30000;

// The data folder's lock, held as another program holds it: on a
// descriptor of its own, which this process's own work cannot share.
class HeldFolder
{
public:
    explicit HeldFolder(const QString& folder)
        : descriptor_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        held_ = descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) == 0;
    }
    ~HeldFolder() { LetGo(); }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    bool Held() const { return held_; }
    void LetGo()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
    }

private:
    int descriptor_;
    bool held_ = false;
};

QByteArray Content(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Records : public testing::Test
{
protected:
    QString Folder() const { return QFileInfo(folder.Files().history).absolutePath(); }

    PictureFolder folder;
};

// While another program holds the folder, the window draws, keeps and
// reloads without waiting for it, says once why nothing is written, and
// writes all of it once the folder is free.
TEST_F(Records, AHeldFolderHoldsUpNothingAndLosesNothing)
{
    HeldFolder held(Folder());
    ASSERT_TRUE(held.Held());
    ControlledPictures window(folder);
    QSignalSpy troubles(&window.records, &PictureRecords::Troubled);
    window.DrawNew();
    window.DrawNew();
    EXPECT_TRUE(window.pictures.ToggleKeep());
    window.records.ReloadKept();
    window.records.ReloadScreensaverList();
    EXPECT_TRUE(window.pictures.FinishedIsKept());
    ASSERT_EQ(window.records.History().size(), 2u);
    window.pictures.Back();
    EXPECT_EQ(window.ShownSeed(), First);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !troubles.isEmpty(); }, Deadline));
    EXPECT_EQ(troubles[0][0].value<RecordsTrouble>(), RecordsTrouble::FolderHeld);
    EXPECT_EQ(troubles[0][1].toString(), Folder());
    EXPECT_EQ(Content(folder.Files().history), QByteArray()) << "written under another's lock";

    held.LetGo();
    const std::vector<std::uint32_t> drawn{First, First + 1};
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.HistorySeeds() == drawn; }, Deadline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Content(folder.Files().favourites).isEmpty(); }, Deadline));
    const std::vector<HistoryEntry> kept = history::HistoryFile(folder.Files().favourites).LoadAll(100);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].picture.seed, First + 1);
    EXPECT_EQ(troubles.size(), 1) << "said once";
}

// A history read once the folder is free is older than the pictures drawn
// while it was held: it goes before them, and Back leads into it.
TEST_F(Records, AHistoryReadLateGoesBeforeThePicturesDrawnMeanwhile)
{
    {
        QFile file(folder.Files().history);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EntryLine({SeedPicture(5), 1}) + EntryLine({SeedPicture(6), 2}));
    }
    HeldFolder held(Folder());
    ControlledPictures window(folder);
    window.DrawNew();
    EXPECT_EQ(window.records.History().size(), 1u);
    held.LetGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.records.History().size() == 3; }, Deadline));
    EXPECT_EQ(window.records.HistoryPlace(), 2u);
    window.pictures.Back();
    EXPECT_EQ(window.ShownSeed(), 6u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.HistorySeeds().size() == 3; }, Deadline));
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{5, 6, First}));
}

// Standard error names a file's trouble once; the window hears of every
// picture that could not be kept, with the reason.
TEST_F(Records, EveryKeepThatFailsIsToldWithItsReason)
{
    ASSERT_TRUE(QDir().mkdir(folder.Files().favourites));
    ControlledPictures window(folder);
    QSignalSpy troubles(&window.records, &PictureRecords::Troubled);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        window.DrawNew();
        EXPECT_FALSE(window.pictures.ToggleKeep());
        EXPECT_FALSE(window.pictures.FinishedIsKept());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(troubles.size(), 2);
    for (const QList<QVariant>& trouble : troubles) {
        EXPECT_EQ(trouble[0].value<RecordsTrouble>(), RecordsTrouble::NotKept);
        EXPECT_TRUE(trouble[1].toString().contains(folder.Files().favourites)) << trouble[1].toString().toStdString();
    }
    std::size_t told = 0;
    for (std::size_t at = said.find("the picture is not kept"); at != std::string::npos;
         at = said.find("the picture is not kept", at + 1))
        ++told;
    EXPECT_EQ(told, 2u) << said;
    EXPECT_TRUE(window.records.Kept().empty());
}

// Removing from the history and putting back change the window's list at
// once, the held folder notwithstanding; the file follows once it is free,
// and the picture on the screen stays there wherever its entry moved.
TEST_F(Records, RemovalsAndRestoresWaitForNoFolder)
{
    ControlledPictures window(folder);
    for (int i = 0; i < 3; ++i)
        window.DrawNew();
    const std::vector<std::uint32_t> drawn{First, First + 1, First + 2};
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.HistorySeeds() == drawn; }, Deadline));
    const std::vector<HistoryEntry> entries = window.records.History();
    const QByteArray before = Content(folder.Files().history);

    HeldFolder held(Folder());
    ASSERT_TRUE(held.Held());
    QSignalSpy changes(&window.records, &PictureRecords::Changed);
    const std::vector<history::RemovedEntry> removed = window.records.RemoveFromHistory({entries[0], entries[1]});
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[1].place, 1u);
    ASSERT_EQ(window.records.History().size(), 1u);
    EXPECT_EQ(window.records.HistoryPlace(), 0u);
    EXPECT_FALSE(changes.isEmpty());

    window.records.RestoreToHistory({removed[0]});
    ASSERT_EQ(window.records.History().size(), 2u);
    EXPECT_EQ(window.records.History()[0].picture.seed, First);
    EXPECT_EQ(window.records.HistoryPlace(), 1u);
    window.pictures.Back();
    EXPECT_EQ(window.ShownSeed(), First);
    EXPECT_EQ(Content(folder.Files().history), before) << "written under another's lock";

    const qsizetype changedBefore = changes.size();
    held.LetGo();
    const std::vector<std::uint32_t> left{First, First + 2};
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.size() > changedBefore; }, Deadline)) << "the file taken in";
    EXPECT_EQ(folder.HistorySeeds(), left);
    ASSERT_EQ(window.records.History().size(), 2u);
    EXPECT_EQ(window.records.HistoryPlace(), 0u);
}

} // namespace
