#include "history/favourites.h"
#include "history/history_file.h"
#include "history/replace_file.h"
#include "tests/support/case_name.h"
#include "tests/support/picture_recipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using generator::RunOptions;
using history::EntryLine;
using history::Favourites;
using history::HistoryEntry;
using history::HistoryFile;
using history::ParseEntryLine;
using history::RemoveStaleCopies;
using history::ReplaceError;
using history::ReplaceFile;
using history::SamePicture;
using picture::PictureRecipe;

namespace {

struct LineCase
{
    const char* name;
    HistoryEntry entry;
    const char* line;
};

class EntryLineTest : public testing::TestWithParam<LineCase>
{
};

TEST_P(EntryLineTest, IsWrittenAsShownAndReadBack)
{
    const QByteArray line = EntryLine(GetParam().entry);
    EXPECT_EQ(line.left(line.lastIndexOf(' ')), QByteArray(GetParam().line));
    ASSERT_TRUE(line.endsWith('\n'));
    const std::optional<HistoryEntry> read = ParseEntryLine(line.chopped(1));
    ASSERT_TRUE(read);
    EXPECT_TRUE(SamePicture(read->picture, GetParam().entry.picture));
    EXPECT_EQ(read->time, GetParam().entry.time);
}

INSTANTIATE_TEST_SUITE_P(
    History, EntryLineTest,
    testing::Values(LineCase{"Seed", {Picture(43200000, {}, {false, false}), 1766016000}, "43200000 - 1766016000"},
                    LineCase{"SeedExtra", {Picture(0, {}, {true, false}), 1}, "0 x 1"},
                    LineCase{"SeedIntensify", {Picture(86399999, {}, {false, true}), 2}, "86399999 i 2"},
                    LineCase{"SeedBoth", {Picture(7, {1, 2, 3}, {true, true}), 3}, "7 xi 3"},
                    LineCase{"Draws", {Picture(std::nullopt, {1234, 1, 0, 40, 160}, {false, false}), 4},
                             "d1234,1,0,40,160 - 4"},
                    LineCase{"DrawsExtra", {Picture(std::nullopt, {9999, 0, 24, 3, 4, 1, 1, 0, 199}, {true, false}), 5},
                             "d9999,0,24,3,4,1,1,0,199 x 5"}),
    CaseName());

// Each line is damaged in a way a crash, a disk or an editor might; the
// checksum is made right again where noted, so the fields' own checks are
// what refuses it.
struct DamageCase
{
    const char* name;
    QByteArray text;
    bool checksumRight;
};

class DamagedLine : public testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedLine, IsRefused)
{
    QByteArray line = GetParam().text;
    if (GetParam().checksumRight)
        line += ' ' + QByteArray::number(qChecksum(line), 16).rightJustified(4, '0');
    EXPECT_FALSE(ParseEntryLine(line));
}

INSTANTIATE_TEST_SUITE_P(
    History, DamagedLine,
    testing::Values(DamageCase{"Empty", "", false}, DamageCase{"Torn", "43200000 - 17660", false},
                    DamageCase{"FlippedDigit", "43200001 - 1766016000 0000", false},
                    DamageCase{"SeedPastMidnight", "86400000 - 1766016000", true},
                    DamageCase{"SignedSeed", "+5 - 1766016000", true},
                    DamageCase{"UnknownOptions", "5 y 1766016000", true},
                    DamageCase{"TooFewDraws", "d1234,1,0,40 - 1766016000", true},
                    DamageCase{"DrawOutOfRange", "d1234,1,0,40,200 - 1766016000", true},
                    DamageCase{"ExtraField", "5 - 1766016000 9", true},
                    DamageCase{"NoTime", "5 -", true}),
    CaseName());

class HistoryFileTest : public testing::Test
{
protected:
    QString FileName() const { return QDir(folder_.path()).filePath(QStringLiteral("deeper/history")); }

    QByteArray Content(const QString& fileName) const
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
};

TEST_F(HistoryFileTest, AppendsAreReadBackInOrderAndTheFolderIsMade)
{
    HistoryFile file(FileName());
    EXPECT_TRUE(file.LoadAll(1000).empty());
    for (std::uint32_t seed = 0; seed < 3; ++seed)
        file.Append({Picture(seed, {}, {}), seed});
    const std::vector<HistoryEntry> read = HistoryFile(FileName()).LoadAll(1000);
    ASSERT_EQ(read.size(), 3u);
    for (std::uint32_t seed = 0; seed < 3; ++seed)
        EXPECT_EQ(read[seed].picture.seed, seed);
}

// A crash in the middle of an append leaves a torn last line: it is set
// aside, and the next append starts a line of its own.
TEST_F(HistoryFileTest, ATornLastLineIsSetAsideAndAppendsGoOn)
{
    {
        HistoryFile file(FileName());
        file.Append({Picture(1, {}, {}), 1});
    }
    {
        QFile raw(FileName());
        ASSERT_TRUE(raw.open(QIODevice::Append));
        raw.write(EntryLine({Picture(2, {}, {}), 2}).first(6));
    }
    HistoryFile file(FileName());
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.LoadAll(1000).size(), 1u);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("1 damaged line(s)"), std::string::npos) << said;
    file.Append({Picture(3, {}, {}), 3});
    const std::vector<HistoryEntry> read = HistoryFile(FileName()).LoadAll(1000);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].picture.seed, 3u);
    EXPECT_EQ(Content(FileName() + QStringLiteral(".damaged")), EntryLine({Picture(2, {}, {}), 2}).first(6) + '\n');
}

TEST_F(HistoryFileTest, ALoadThatFindsNoDamageSaysNothingAndChangesNothing)
{
    HistoryFile file(FileName());
    file.Append({Picture(1, {}, {}), 1});
    const QByteArray before = Content(FileName());
    testing::internal::CaptureStderr();
    HistoryFile(FileName()).LoadAll(1000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Content(FileName()), before);
    EXPECT_FALSE(QFile::exists(FileName() + QStringLiteral(".damaged")));
}

TEST_F(HistoryFileTest, AFileThatCannotBeWrittenIsNamedOnceAndTheProgramGoesOn)
{
    QFile blocker(QDir(folder_.path()).filePath(QStringLiteral("deeper")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HistoryFile file(FileName());
    testing::internal::CaptureStderr();
    file.Append({Picture(1, {}, {}), 1});
    file.Append({Picture(2, {}, {}), 2});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot write"), std::string::npos) << said;
}

// Damage that cannot be set aside stays in the file, and keeping does not
// wait for it: a kept picture is appended after it. Letting go, which would
// rewrite the file without the damage, waits until it can be set aside.
TEST_F(HistoryFileTest, DamageThatCannotBeSetAsideStaysAndKeepingGoesOn)
{
    const QString fileName = FileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    // A folder where the damage would go, which no one, root included, can
    // write a line into.
    ASSERT_TRUE(QDir().mkpath(fileName + QStringLiteral(".damaged")));
    const QByteArray damaged = "garbage that is no entry\n";
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EntryLine({Picture(1, {}, {}), 1}) + damaged);
    }
    testing::internal::CaptureStderr();
    Favourites favourites(fileName);
    EXPECT_TRUE(favourites.Toggle({Picture(2, {}, {}), 2}));
    EXPECT_TRUE(favourites.Toggle({Picture(3, {}, {}), 3}));
    EXPECT_TRUE(favourites.Toggle({Picture(1, {}, {}), 4})) << "letting go would lose the damaged line";
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(Content(fileName),
              EntryLine({Picture(1, {}, {}), 1}) + damaged + EntryLine({Picture(2, {}, {}), 2}) + EntryLine({Picture(3, {}, {}), 3}));
    ASSERT_EQ(favourites.Entries().size(), 3u);
    EXPECT_EQ(favourites.Entries()[2].picture.seed, 3u);
}

// A node of the test's own that is not a regular file, named by a link:
// a character device where the system lets the test make one, else a FIFO.
TEST_F(HistoryFileTest, ARewriteNeverReplacesANodeThatIsNotARegularFile)
{
    const QString node = QDir(folder_.path()).filePath(QStringLiteral("node"));
    const QByteArray nodeName = QFile::encodeName(node);
    if (::mknod(nodeName.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0) {
        ASSERT_EQ(::mkfifo(nodeName.constData(), 0600), 0);
    }
    const QString link = QDir(folder_.path()).filePath(QStringLiteral("history"));
    ASSERT_EQ(::symlink(nodeName.constData(), QFile::encodeName(link).constData()), 0);
    struct stat before = {};
    ASSERT_EQ(::lstat(nodeName.constData(), &before), 0);

    const std::optional<ReplaceError> error = ReplaceFile(link, "5 - 5 0000\n");
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->reason.contains(QStringLiteral(", not a regular file"))) << qPrintable(error->reason);
    struct stat after = {};
    ASSERT_EQ(::lstat(nodeName.constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 2);
}

// A process that has ended, whose number no other holds for the moment.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A rewrite killed before its rename leaves its full new copy behind; the
// next load, under the folder's lock, removes those whose process is gone
// and leaves the others and every other file alone.
TEST_F(HistoryFileTest, CopiesLeftByKilledRewritesAreRemoved)
{
    HistoryFile file(FileName());
    file.Append({Picture(1, {}, {}), 1});
    const QDir folder(QFileInfo(FileName()).path());
    const QString dead = QStringLiteral("history.new-%1-0").arg(EndedProcess());
    const QString alive = QStringLiteral("history.new-%1-3").arg(::getpid());
    const QStringList others{QStringLiteral("history.new-x-0"), QStringLiteral("historyX.new-1-0"),
                             QStringLiteral("favourites.new-99999999-0")};
    for (const QString& name : QStringList{dead, alive} + others) {
        QFile copy(folder.filePath(name));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(QByteArray(2 << 20, 'x'));
    }
    EXPECT_EQ(HistoryFile(FileName()).LoadAll(1000).size(), 1u);
    EXPECT_FALSE(folder.exists(dead));
    EXPECT_TRUE(folder.exists(alive));
    for (const QString& name : others)
        EXPECT_TRUE(folder.exists(name)) << qPrintable(name);
}

} // namespace
