/*
 * Drives the history and favourites through real files in a temporary folder, mostly with pictures
 * told apart by seed alone. A typical test adds or removes entries, compares the seeds held in
 * memory with a list, then opens a second object on the same file to see that the disk agrees. The
 * place shown is an index into the entries, empty after loading, so tests that trim or remove
 * check that it moves along with them.
 */
#include "history/favourites.h"
#include "history/picture_history.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using history::Favourites;
using history::HistoryEntry;
using history::PictureHistory;
using picture::PictureRecipe;

namespace {

// Small enough to overrun quickly, and a multiple of ten so that the tenth is whole: 20 / 10 = 2
// entries of slack, and the 23rd entry causes the cut.
constexpr std::size_t Bound = 20;

// The seed doubles as the time, so ascending seeds are also in order of time, and two calls with
// one seed give equal entries that Remove and Toggle can match.
HistoryEntry Seeded(std::uint32_t seed)
{
    PictureRecipe picture;
    picture.seed = seed;
    return {picture, seed};
}

std::vector<std::uint32_t> Seeds(const std::vector<HistoryEntry>& entries)
{
    std::vector<std::uint32_t> seeds;
    // Dereferences the optional seed unchecked, so it is only for entries that have one, as those
    // built by Seeded do.
    for (const HistoryEntry& entry : entries)
        seeds.push_back(*entry.picture.seed);
    return seeds;
}

// Half open: Range(3, 23) is 3 to 22, twenty seeds, and first equal to end gives an empty list.
std::vector<std::uint32_t> Range(std::uint32_t first, std::uint32_t end)
{
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t seed = first; seed < end; ++seed)
        seeds.push_back(seed);
    return seeds;
}

class PictureHistoryTest : public testing::Test
{
protected:
    QString File(const char* name) const { return QDir(folder_.path()).filePath(QString::fromLatin1(name)); }

    qint64 Lines() const
    {
        // Counts line ends, one to an entry. A file that cannot be opened counts as 0 rather than
        // failing here.
        QFile file(File("history"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's files; the folder
    // is deleted with the fixture.
    QTemporaryDir folder_;
};

// The file grows a tenth past the bound, then drops the oldest at once.
TEST_F(PictureHistoryTest, GrowsPastItsBoundByATenthThenKeepsTheLatest)
{
    PictureHistory history(File("history"), Bound);
    for (std::uint32_t seed = 0; seed < Bound + Bound / 10; ++seed)
        history.Add(Seeded(seed));
    EXPECT_EQ(Lines(), static_cast<qint64>(Bound + Bound / 10));
    // The 23rd entry passes 20 + 2, so seeds 0, 1 and 2 go together and 3 to 22 stay. The place
    // shown follows the newest entry down to index 19.
    history.Add(Seeded(Bound + Bound / 10));
    EXPECT_EQ(Seeds(history.Entries()), Range(Bound / 10 + 1, Bound + Bound / 10 + 1));
    EXPECT_EQ(Lines(), static_cast<qint64>(Bound));
    EXPECT_EQ(history.Shown(), Bound - 1);
    EXPECT_EQ(Seeds(PictureHistory(File("history"), Bound).Entries()), Seeds(history.Entries()));
}

TEST_F(PictureHistoryTest, ALongerFileIsCutToTheBoundOnLoading)
{
    {
        // Twice the bound here, so all 40 entries reach the file untrimmed. The block ends this
        // object before the file is loaded under the smaller bound.
        PictureHistory history(File("history"), Bound * 2);
        for (std::uint32_t seed = 0; seed < Bound * 2; ++seed)
            history.Add(Seeded(seed));
    }
    const PictureHistory history(File("history"), Bound);
    EXPECT_EQ(Seeds(history.Entries()), Range(Bound, Bound * 2));
    // Loading alone has to rewrite the file, since nothing is added after it.
    EXPECT_EQ(Lines(), static_cast<qint64>(Bound));
}

TEST_F(PictureHistoryTest, BackFromANewSessionStartsAtTheNewestEntry)
{
    {
        PictureHistory history(File("history"), Bound);
        history.Add(Seeded(1));
        history.Add(Seeded(2));
    }
    PictureHistory history(File("history"), Bound);
    // Nothing is shown after loading, so Forward has nowhere to go and the first Back lands on the
    // newest, index 1 of two. At index 0 Back returns nothing and leaves the place as it was.
    EXPECT_FALSE(history.Shown());
    EXPECT_FALSE(history.Forward());
    EXPECT_EQ(history.Back(), 1u);
    EXPECT_EQ(history.Back(), 0u);
    EXPECT_FALSE(history.Back());
    EXPECT_EQ(history.Shown(), 0u);
}

TEST_F(PictureHistoryTest, FavouritesSurviveTheBound)
{
    Favourites favourites(File("favourites"));
    PictureHistory history(File("history"), Bound);
    history.Add(Seeded(0));
    EXPECT_TRUE(favourites.Toggle(Seeded(0)));
    for (std::uint32_t seed = 1; seed < Bound * 3; ++seed)
        history.Add(Seeded(seed));
    // Makes sure of the premise: had seed 0 still been in the history, the next check would prove
    // nothing about the bound.
    ASSERT_GT(Seeds(history.Entries()).front(), 0u) << "the kept picture has left the history";
    EXPECT_EQ(Seeds(Favourites(File("favourites")).Entries()), (std::vector<std::uint32_t>{0}));
}

TEST_F(PictureHistoryTest, AFavouriteKeptAgainIsLetGo)
{
    Favourites favourites(File("favourites"));
    EXPECT_TRUE(favourites.Toggle(Seeded(1)));
    EXPECT_TRUE(favourites.Toggle(Seeded(2)));
    // Options are part of what makes a favourite the same: seed 1 with intensify is kept beside
    // plain seed 1. Toggling the plain one again returns false and takes out just that one, so 1,
    // 2, 1 becomes 2, 1.
    HistoryEntry withOptions = Seeded(1);
    withOptions.picture.options.intensify = true;
    EXPECT_TRUE(favourites.Toggle(withOptions));
    EXPECT_FALSE(favourites.Toggle(Seeded(1)));
    const Favourites read(File("favourites"));
    EXPECT_EQ(Seeds(read.Entries()), (std::vector<std::uint32_t>{2, 1}));
    EXPECT_TRUE(read.Contains(withOptions.picture));
    EXPECT_FALSE(read.Contains(Seeded(1).picture));
}

} // namespace

TEST_F(PictureHistoryTest, RemovesChosenPicturesAndTakesInAnotherWindowsOnes)
{
    PictureHistory history(File("history"), Bound);
    for (std::uint32_t seed = 0; seed < 10; ++seed)
        history.Add(Seeded(seed));
    // Two steps back from index 9, the entry added last, to index 7.
    history.Back();
    history.Back();
    ASSERT_EQ(history.Shown(), 7U);
    // Another window drew two pictures meanwhile.
    PictureHistory other(File("history"), Bound);
    // These reach the file while the first object still holds ten entries. If Remove wrote back
    // only what it had in memory, 100 and 101 would be lost.
    other.Add(Seeded(100));
    other.Add(Seeded(101));

    // Seed 55 is in neither window, so it is passed over and two entries come back, not three.
    const std::vector<history::RemovedEntry> removed = history.Remove({Seeded(2), Seeded(5), Seeded(55)});
    ASSERT_EQ(removed.size(), 2U);
    EXPECT_EQ(removed[0].entry.picture.seed, 2U);
    EXPECT_EQ(removed[1].entry.picture.seed, 5U);
    const std::vector<std::uint32_t> left{0, 1, 3, 4, 6, 7, 8, 9, 100, 101};
    EXPECT_EQ(Seeds(history.Entries()), left);
    EXPECT_EQ(Seeds(PictureHistory(File("history"), Bound).Entries()), left);
    // Seed 7 is still the one shown.
    ASSERT_TRUE(history.Shown());
    // Seeds 2 and 5 stood before the shown one, so its index falls from 7 to 5; looking the seed
    // up through the index shows that the picture stayed the same.
    EXPECT_EQ(*history.Entries()[*history.Shown()].picture.seed, 7U);

    history.Restore(removed);
    const std::vector<std::uint32_t> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101};
    EXPECT_EQ(Seeds(history.Entries()), all);
    EXPECT_EQ(Seeds(PictureHistory(File("history"), Bound).Entries()), all);
}

TEST_F(PictureHistoryTest, UndoPutsPicturesOfTheSameSecondBackInTheirPlaces)
{
    PictureHistory history(File("history"), Bound);
    // With one time for all five, the time cannot tell where an entry belongs; what Remove returns
    // must carry enough for Restore to put 1 and 3 back between 0, 2 and 4.
    for (std::uint32_t seed = 0; seed < 5; ++seed)
        history.Add(HistoryEntry{Seeded(seed).picture, 77});
    const auto removed = history.Remove({HistoryEntry{Seeded(1).picture, 77}, HistoryEntry{Seeded(3).picture, 77}});
    ASSERT_EQ(removed.size(), 2U);
    history.Restore(removed);
    EXPECT_EQ(Seeds(history.Entries()), Range(0, 5));
}

TEST_F(PictureHistoryTest, RemovesOnlyTheEntryOfThatTime)
{
    PictureHistory history(File("history"), Bound);
    history.Add(Seeded(3));
    // The same picture twice, at times 3 and 50. Remove must match the time as well, or both would
    // go.
    history.Add(HistoryEntry{Seeded(3).picture, 50});
    EXPECT_EQ(history.Remove({HistoryEntry{Seeded(3).picture, 50}}).size(), 1U);
    ASSERT_EQ(history.Entries().size(), 1U);
    EXPECT_EQ(history.Entries()[0].time, 3);
    // The removed entry was the one shown, so no place is left rather than a neighbour's.
    EXPECT_FALSE(history.Shown());
}
