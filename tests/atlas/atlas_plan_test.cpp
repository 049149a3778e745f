/*
 * Checks the text and number handling around an atlas build, without running a renderer or a
 * cluster job. Seed ranges and option lists are parsed into a plan, the plan is cut into shards,
 * and a shard gives its name, its renderer arguments and the seeds its output lines must have.
 * Further tests cover the list of array indices for Slurm and the command line that brings all of
 * this together. Bad input must end in a UsageError, while faulty shard lines are reported as a
 * text naming the first problem.
 */
#include "atlas/atlas_command_line.h"
#include "atlas/atlas_plan.h"
#include "atlas/shard_check.h"
#include "atlas/slurm_build.h"
#include "atlas/usage_error.h"

#include <gtest/gtest.h>

namespace atlas {
namespace {

TEST(AtlasPlan, CutsEachOptionSetIntoShardsOfAtMostTheShardSize)
{
    // 1000 seeds in shards of 400 give 400, 400 and 200. The option sets keep the order of the
    // list, so all shards of xi come before those of "-".
    const AtlasPlan plan{ParseSeedRange("86399000-86399999"), ParseOptionSetList("xi,-"), 400};
    std::vector<std::string> names;
    for (const Shard& shard : plan.Shards())
        names.push_back(shard.Name() + ":" + std::to_string(shard.count));
    EXPECT_EQ(names, (std::vector<std::string>{"86399000-86399399.xi:400", "86399400-86399799.xi:400",
                                               "86399800-86399999.xi:200", "86399000-86399399.-:400",
                                               "86399400-86399799.-:400", "86399800-86399999.-:200"}));
}

TEST(AtlasPlan, TakesEveryStepthSeedOfTheRangeUpToItsEnd)
{
    AtlasPlan plan{ParseSeedRange("0-86399999"), ParseOptionSetList("i"), 40'000};
    // Every 1000th of 86,400,000 seeds makes 86,400: two shards of 40,000 and one of 6,400. The
    // third starts at 80,000 * 1000 and ends at 80,000,000 + 6,399 * 1000 = 86,399,000, the last
    // step within the range.
    plan.step = 1000;
    const std::vector<Shard> shards = plan.Shards();
    ASSERT_EQ(shards.size(), 3u);
    EXPECT_EQ(shards[2].Name(), "80000000-86399000.i");
    EXPECT_EQ(shards[2].count, 6'400u);
    EXPECT_EQ(shards[2].RendererArguments(),
              (std::vector<std::string>{"--seed", "80000000", "--count", "6400", "--step", "1000", "--params", "--intensify"}));
    // First seed 7, two pictures, step 5: the lines must have seeds 7 and 12, so a following 8 is
    // wrong.
    const Shard stepped{{}, 7, 2, 5};
    EXPECT_EQ(ShardLinesProblem("{\"extra\":false,\"intensify\":false,\"seed\":7}\n"
                                "{\"extra\":false,\"intensify\":false,\"seed\":12}\n", stepped),
              std::nullopt);
    EXPECT_EQ(ShardLinesProblem("{\"extra\":false,\"intensify\":false,\"seed\":7}\n"
                                "{\"extra\":false,\"intensify\":false,\"seed\":8}\n", stepped),
              "line 2 does not have seed 12");
}

TEST(AtlasPlan, RefusesSeedRangesAndOptionListsItCannotPlan)
{
    // 86399999 is the highest seed, so 0-86400000 is one too far. Reversed ranges, signs and a
    // number of nine digits are refused as well, even where its value would fit.
    for (const char* text : {"", "5", "5-", "-5", "5-3", "0-86400000", "a-b", "1-2-3", "+1-2", "000000001-2"})
        EXPECT_THROW(ParseSeedRange(text), UsageError) << text;
    EXPECT_EQ(ParseSeedRange("0-86399999").Count(), 86'400'000u);
    // The letters must be lower case and in the order "xi", with no set named twice, none empty
    // and no spaces.
    for (const char* text : {"", "-,", "ix", "x,x", "X", "-, x"})
        EXPECT_THROW(ParseOptionSetList(text), UsageError) << text;
    EXPECT_EQ(ParseOptionSetList("i,x").size(), 2u);
}

// Ends with a line break, which the check needs to tell a whole last line from a cut one. The
// array in draws has a comma of its own, so splitting at commas would not find the fields.
std::string Line(std::uint32_t seed, bool extra, bool intensify)
{
    return std::string("{\"draws\":[1,2],\"extra\":") + (extra ? "true" : "false") + ",\"inside\":5,\"intensify\":"
        + (intensify ? "true" : "false") + ",\"seed\":" + std::to_string(seed) + "}\n";
}

TEST(ShardLines, AreWholeOnlyWithOneLineForEachSeedInOrderWithTheShardsOptions)
{
    const Shard shard{{true, false}, 9, 3};
    const std::string whole = Line(9, true, false) + Line(10, true, false) + Line(11, true, false);
    EXPECT_EQ(ShardLinesProblem(whole, shard), std::nullopt);
    const struct
    {
        std::string lines;
        std::string problem;
    } cases[] = {
        {"", "it has 0 lines, not 3"},
        {whole.substr(0, whole.size() - 1), "its last line is cut short"},
        {Line(9, true, false) + Line(10, true, false), "it has 2 lines, not 3"},
        {whole + Line(12, true, false), "it has more than 3 lines"},
        {Line(9, true, false) + Line(11, true, false) + Line(10, true, false), "line 2 does not have seed 10"},
        {Line(9, true, false) + Line(10, true, true) + Line(11, true, false), "line 2 does not have options x"},
        {Line(99, true, false) + Line(10, true, false) + Line(11, true, false), "line 1 does not have seed 9"},
    };
    for (const auto& [lines, problem] : cases)
        EXPECT_EQ(ShardLinesProblem(lines, shard), problem) << lines;
}

TEST(SlurmArray, ListsShardIndicesAsRanges)
{
    // Two neighbours already make a range, as 9-10 does; a lone index stands by itself.
    EXPECT_EQ(ArrayIndexList({0, 1, 2, 3, 7, 9, 10}), "0-3,7,9-10");
    EXPECT_EQ(ArrayIndexList({5}), "5");
}

std::vector<std::string> Arguments(std::initializer_list<const char*> list)
{
    // The braces pick the constructor from two iterators, since a pointer to const char* cannot
    // become a string.
    return {list.begin(), list.end()};
}

TEST(AtlasCommandLine, RefusesWhatNoCommandTakes)
{
    // Among these are a missing folder or seed range, a repeated option, zero or half-numeric
    // counts, and options of another command. --no-wait and the part after "--" need --slurm,
    // which itself takes no value.
    const std::vector<std::vector<std::string>> bad{
        {},
        Arguments({"draw", "d"}),
        Arguments({"build", "d"}),
        Arguments({"build", "--seeds", "1-2"}),
        Arguments({"build", "d", "--seeds"}),
        Arguments({"build", "d", "e", "--seeds", "1-2"}),
        Arguments({"build", "d", "--seeds", "1-2", "--seeds", "1-2"}),
        Arguments({"build", "d", "--seeds", "1-2", "--shard-size", "0"}),
        Arguments({"build", "d", "--seeds", "1-2", "--no-wait"}),
        Arguments({"build", "d", "--seeds", "1-2", "--", "--time=5"}),
        Arguments({"build", "d", "--seeds", "1-2", "--slurm=yes"}),
        Arguments({"merge", "d", "--count", "5"}),
        Arguments({"finest", "d", "--count", "0"}),
        Arguments({"finest", "d", "--count", "5x"}),
        Arguments({"status"}),
    };
    for (const std::vector<std::string>& arguments : bad)
        EXPECT_THROW(ParseAtlasCommandLine(arguments), UsageError) << testing::PrintToString(arguments);
}

TEST(AtlasCommandLine, GivesSbatchEverythingAfterTheDoubleDash)
{
    // Values may follow "=" or stand as the next argument. The second --seeds is neither a repeat
    // nor a bad range here, because after "--" the arguments are passed on unread.
    const AtlasCommand command = ParseAtlasCommandLine(
        Arguments({"build", "d", "--seeds=0-9", "--slurm", "--throttle", "8", "--", "--time=5", "--seeds=x"}));
    EXPECT_TRUE(command.onSlurm);
    EXPECT_EQ(command.slurm.sbatchOptions, Arguments({"--time=5", "--seeds=x"}));
    EXPECT_EQ(command.slurm.throttle, 8u);
    EXPECT_EQ(command.plan.seeds, (SeedRange{0, 9}));
    // No --shard-size was given, so the plan keeps the default.
    EXPECT_EQ(command.plan.shardSize, DefaultShardSize);
}

} // namespace
} // namespace atlas
