/*
 * Writes small shard files by hand, merges them into the atlas database and checks the rows and
 * the ranking against values that can be worked out on paper. The fixture gives each test its own
 * folder, into which shards are written before MergeShards reads them. Rows then reads the table
 * back as text, while FinestPictures ranks from the same folder. Other tests leave shards
 * incomplete or without the needed measures, to see what the merge skips and when ranking is
 * refused.
 */
#include "atlas/atlas_database.h"
#include "atlas/finest_pictures.h"
#include "atlas/sqlite_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <unistd.h>

namespace atlas {
namespace {

// An atlas folder of shards written by hand, with the measures a ranking
// reads, so that the database and the ranking are checked on known values.
class HandWrittenAtlas : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an interrupted run with the same process id may have left, before the folder
        // takes on the plan.
        std::filesystem::remove_all(root_);
        folder_.Adopt(plan_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // seed -> dimension, hue_entropy, tiles, dull
    void WriteShard(const Shard& shard, double dimensionStep)
    {
        std::ofstream out(folder_.ShardFile(shard));
        for (std::uint32_t i = 0; i < shard.count; ++i) {
            const std::uint32_t seed = shard.firstSeed + i;
            // With a step of 0.25, seeds 0 to 5 get the dimensions 1, 1.25, 1.5, 1, 1.25 and 1.5.
            // Seed 3 alone is dull, and tiles equals the seed, which settles ties in the ranking.
            out << "{\"dimension\":" << 1 + dimensionStep * (seed % 3) << ",\"draws\":[1],\"dull\":"
                << (seed == 3 ? "true" : "false") << ",\"extra\":" << (shard.options.extra ? "true" : "false")
                << ",\"hue_entropy\":2.5,\"intensify\":false,\"scale\":1,\"seed\":" << seed
                << ",\"tiles\":" << seed << "}\n";
        }
    }

    // Joins the six columns of a row with "|". The query has no ORDER BY, so comparing two results
    // also compares the order in which the table gives its rows.
    std::vector<std::string> Rows()
    {
        SqliteDatabase database(folder_.DatabaseFile(), SqliteDatabase::Mode::ReadOnly);
        SqliteStatement all = database.Prepare("SELECT * FROM pictures");
        std::vector<std::string> rows;
        while (all.Step()) {
            std::string row;
            for (int column = 0; column < 6; ++column)
                row += all.Text(column) + "|";
            rows.push_back(row);
        }
        return rows;
    }

    // The process id and the test's name keep tests running side by side apart. It must stay
    // declared before folder_, which is built from it.
    const std::filesystem::path root_ = std::filesystem::temp_directory_path()
        / ("atlas-test-" + std::to_string(getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    const AtlasFolder folder_{root_};
    // Six seeds, without and with extra, in shards of three: four shards and twelve pictures.
    const AtlasPlan plan_{{0, 5}, {{false, false}, {true, false}}, 3};
};

TEST_F(HandWrittenAtlas, MergesToTheSameRowsInWhateverOrderTheShardsWereMade)
{
    std::vector<Shard> shards = plan_.Shards();
    for (const Shard& shard : shards)
        WriteShard(shard, 0.25);
    const MergeSummary summary = MergeShards(folder_, plan_);
    EXPECT_EQ(summary.pictures, 12u);
    // The lines also hold draws and scale, which are not counted as measures.
    EXPECT_EQ(summary.measures, (std::vector<std::string>{"dimension", "dull", "hue_entropy", "tiles"}));
    const std::vector<std::string> first = Rows();
    EXPECT_EQ(first.front(), "-|0|1|0|2.5|0|");
    // Option set, seed, dimension, dull, hue entropy and tiles: seed 5 leaves 2 when divided by 3,
    // so its dimension is 1 + 0.25 * 2 = 1.5.
    EXPECT_EQ(first.back(), "x|5|1.5|0|2.5|5|");

    // Removes the first shards, so that the second merge can read only those written in reverse
    // order.
    std::filesystem::remove_all(folder_.ShardFolder());
    std::filesystem::create_directories(folder_.ShardFolder());
    for (auto shard = shards.rbegin(); shard != shards.rend(); ++shard)
        WriteShard(*shard, 0.25);
    MergeShards(folder_, plan_);
    EXPECT_EQ(Rows(), first);
}

TEST_F(HandWrittenAtlas, MergesOnlyCompleteShards)
{
    const std::vector<Shard> shards = plan_.Shards();
    WriteShard(shards[0], 0.25);
    // One line where the shard needs three. The temporary stream closes at the end of the
    // statement, so the text is on disk before the merge. The last two shards have no file at all.
    std::ofstream(folder_.ShardFile(shards[1])) << "{\"seed\":3,\"extra\":false,\"intensify\":false}\n";
    const MergeSummary summary = MergeShards(folder_, plan_);
    EXPECT_EQ(summary.shardsMerged, 1u);
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(HandWrittenAtlas, RanksFinePicturesByDimensionTimesHueEntropyThenTiles)
{
    for (const Shard& shard : plan_.Shards())
        WriteShard(shard, 0.25);
    MergeShards(folder_, plan_);
    // Seeds 2 and 5 have the largest dimension, 1.5; 5 has more tiles.
    std::vector<std::string> ranked;
    for (const RankedPicture& picture : FinestPictures(root_, 5, AllOptionSets()))
        ranked.push_back(OptionSetName(picture.options) + std::to_string(picture.seed) + "@" + std::to_string(picture.score));
    // 1.5 * 2.5 = 3.75 for seeds 2 and 5, and 1.25 * 2.5 = 3.125 for seed 4, which beats seed 1 by
    // its tiles. Where tiles are equal too, "-" comes before "x".
    EXPECT_EQ(ranked, (std::vector<std::string>{"-5@3.750000", "x5@3.750000", "-2@3.750000", "x2@3.750000",
                                                "-4@3.125000"}));
    EXPECT_EQ(FinestPictures(root_, 1, {{true, false}}).front().seed, 5u);
    const std::vector<RankedPicture> all = FinestPictures(root_, 100, AllOptionSets());
    // Twelve pictures less the dull seed 3 in both option sets; asking for more than there are
    // gives what there is.
    EXPECT_EQ(all.size(), 10u);
    EXPECT_TRUE(std::ranges::none_of(all, [](const RankedPicture& picture) { return picture.seed == 3; }));
}

TEST_F(HandWrittenAtlas, RefusesToRankWithoutTheMeasures)
{
    for (const Shard& shard : plan_.Shards()) {
        std::ofstream out(folder_.ShardFile(shard));
        for (std::uint32_t i = 0; i < shard.count; ++i)
            out << "{\"extra\":" << (shard.options.extra ? "true" : "false") << ",\"inside\":1,\"intensify\":false,\"seed\":"
                << shard.firstSeed + i << "}\n";
    }
    // These lines are complete, so the merge takes them; it is the ranking that misses dimension
    // and hue entropy.
    MergeShards(folder_, plan_);
    EXPECT_THROW(FinestPictures(root_, 5, AllOptionSets()), std::runtime_error);
}

} // namespace
} // namespace atlas
