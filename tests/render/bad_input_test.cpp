/*
 * Feeds the renderer command lines it must refuse and checks that it explains the refusal and
 * writes nothing. Most of the work is in one table: each row gives arguments and a piece of the
 * expected message, and a single test body builds a fresh scratch folder, fills its path into the
 * arguments, runs the program and inspects the outcome. A separate test covers a batch whose
 * pictures go to different folders, where a late failure could otherwise leave earlier pictures
 * behind.
 */
#include "tests/support/case_name.h"
#include "tests/support/renderer_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// To cover another refusal, add a row to the table below; the test body needs no change as long as
// the case can be set up with the scratch folder's two entries.
struct BadInput
{
    // GoogleTest accepts only letters, digits and underscores in a parameter's name, and no
    // duplicates within a suite.
    const char* name;
    // The table is built before any test has a scratch folder, so paths carry this mark until the
    // test body replaces it.
    QStringList arguments; // {dir} stands for a scratch folder
    // Matched as a substring, so a row can pin just the option or the whole wording. It is decoded
    // as Latin-1 and should stay plain ASCII: FitWithTimes passes a multiplication sign in its
    // argument but expects only "--fit takes". {dir} is not replaced here.
    const char* named;     // the option the message must name
};

// Every case starts from a scratch folder holding a plain file "occupied" and
// an empty folder "folder", and must leave both untouched.
class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// Each case gets its own scratch folder, so a file wrongly written by one cannot hide or cause a
// failure in another.
TEST_P(BadInputTest, OneLineNamingTheOptionExitTwoNoFile)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QFile occupied(scratch.filePath(QStringLiteral("occupied")));
    // Opening for writing creates the file with no content. Cases use it both as an empty input
    // for --from and as a path component that is not a folder.
    ASSERT_TRUE(occupied.open(QIODevice::WriteOnly));
    occupied.close();
    // The target for cases that name a folder where a file is needed, as OutputIsAFolder and
    // FromAFolder do.
    ASSERT_TRUE(QDir(scratch.path()).mkdir(QStringLiteral("folder")));

    // A copy, because the parameter is const and replaceInStrings changes the list in place.
    QStringList arguments = GetParam().arguments;
    // Only {dir} is filled in. A {seed} in the same argument reaches the renderer as it stands,
    // since the program itself must interpret or refuse it.
    arguments.replaceInStrings(QStringLiteral("{dir}"), scratch.path());
    const RendererRun run = RunRenderer(arguments, scratch.path());

    ExpectRefusedInOneLine(run);
    // On failure the whole message is printed, since the substring alone would not show what the
    // renderer said instead.
    EXPECT_TRUE(run.standardError.contains(QString::fromLatin1(GetParam().named))) << qPrintable(run.standardError);
    // The exact list catches any extra entry, such as an a.png or a temporary file, as well as a
    // missing one. The expected names are in alphabetical order.
    EXPECT_EQ(FolderEntries(scratch.path()), (QStringList{QStringLiteral("folder"), QStringLiteral("occupied")}));
    // The listing above does not show what is inside the subfolder, so it is checked separately.
    EXPECT_TRUE(FolderEntries(scratch.filePath(QStringLiteral("folder"))).isEmpty());
}

// A writable place in the scratch folder, so that in rows using it the refusal comes from
// something else on the command line.
const QString Out = QStringLiteral("{dir}/a.png");
// For rows with several pictures, where each needs its own name: seed 7 would give p7.png.
// DrawsAndSeedInName uses it the other way round, as a picture chosen by draws has no seed to put
// there.
const QString Each = QStringLiteral("{dir}/p{seed}.png");

// Many rows sit just past a limit: a day has 24 * 60 * 60 * 1000 = 86400000 ms, so that seed is
// one too high, and 721/120 is one step above scale 6, which is 720/120. Others pin the order of
// checks: FromWithSeed names a PNG that does not exist, yet must report the clash of options, not
// the missing file. SeedFollowedByAnOption must not take -o as the seed, while SeedNegative must
// take -5 as a value and quote it. NewlineInAFolderName expects the newline written as a backslash
// and an n, which keeps the message on one line.
INSTANTIATE_TEST_SUITE_P(
    Renderer, BadInputTest,
    ::testing::Values(
        BadInput{"UnknownOption", {"--colour", "red", "-o", Out}, "'--colour'"},
        BadInput{"UnknownShortOption", {"-x", "-o", Out}, "'-x'"},
        BadInput{"StrayArgument", {"-o", Out, "picture.png"}, "'picture.png'"},
        BadInput{"SeedWithoutValue", {"-o", Out, "--seed"}, "--seed"},
        BadInput{"SeedNotANumber", {"--seed", "noon", "-o", Out}, "--seed takes a time of day in milliseconds, 0-86399999"},
        BadInput{"SeedOf60000Digits", {"--seed", QString(60000, QLatin1Char('1')), "-o", Out},
                 "not '11111111111111111111111111111111111111111111111111111111111111111111111111111111... (60000 characters)'"},
        BadInput{"NewlineInAFolderName", {"--seed", "5", "-o", "{dir}/no\nfolder/picture.png"}, "no\\nfolder/picture.png"},
        BadInput{"SeedPastMidnight", {"--seed", "86400000", "-o", Out}, "--seed"},
        BadInput{"SeedNegative", {"--seed", "-5", "-o", Out}, "--seed takes a time of day in milliseconds, 0-86399999, not '-5'"},
        BadInput{"OutputOfAnotherFormat", {"--seed", "1", "-o", "{dir}/z.jpg"}, "-o/--output writes PNG files and takes a name ending in .png"},
        BadInput{"OutputAnimationExtension", {"--seed", "1", "-o", "{dir}/z.gif"}, "--animate writes .gif and .webp"},
        BadInput{"StandardOutputForManyPictures", {"--seed", "1", "--count", "2", "-o", "-"}, "-o/--output with --count takes a file name containing {seed}"},
        BadInput{"StandardOutputWithParams", {"--seed", "1", "-o", "-", "--params"}, "--params would both write to standard output"},
        BadInput{"FlagWithValue", {"--extra=1", "-o", Out}, "--extra"},
        BadInput{"CountZero", {"--seed", "1", "--count", "0", "-o", Each}, "--count takes a number of pictures, 1-86400000"},
        BadInput{"CountPastADay", {"--seed", "1", "--count", "86400001", "-o", Each}, "--count"},
        BadInput{"CountWithoutSeedInName", {"--seed", "1", "--count", "2", "-o", Out}, "{seed}"},
        BadInput{"ThreadsZero", {"--threads", "0", "-o", Out}, "--threads takes a number of threads, 1-1024"},
        BadInput{"ThreadsNotANumber", {"--threads", "all", "-o", Out}, "--threads"},
        BadInput{"ScaleNine", {"--seed", "1", "--scale", "9", "-o", Out}, "--scale takes a scale N, 1-8, or M/120 for M 120-960 (the denominator is always 120), not '9'"},
        BadInput{"ScaleNegative", {"--seed", "1", "--scale", "-2", "-o", Out}, "--scale"},
        BadInput{"ScaleWithoutValue", {"--seed", "1", "-o", Out, "--scale"}, "--scale needs a value: a scale N, 1-8"},
        BadInput{"FitZero", {"--seed", "1", "--fit", "0x0", "-o", Out}, "--fit takes a size WxH in pixels, such as 1920x1080, of at least 780x550, not '0x0'"},
        BadInput{"FitNoHeight", {"--seed", "1", "--fit", "1920x", "-o", Out}, "--fit takes a size WxH in pixels, such as 1920x1080, of at least 780x550, not '1920x'"},
        BadInput{"FitNoWidth", {"--seed", "1", "--fit", "x1080", "-o", Out}, "--fit takes a size WxH in pixels, such as 1920x1080, of at least 780x550, not 'x1080'"},
        BadInput{"FitTooSmall", {"--seed", "1", "--fit", "779x1080", "-o", Out}, "--fit takes a size WxH in pixels, such as 1920x1080, of at least 780x550, not '779x1080'"},
        BadInput{"FitHuge", {"--seed", "1", "--fit", "99999999999999999999x1080", "-o", Out}, "--fit takes a size WxH in pixels, such as 1920x1080, of at least 780x550, not '99999999999999999999x1080'"},
        BadInput{"FitWithTimes", {"--seed", "1", "--fit", "1920×1080", "-o", Out}, "--fit takes"},
        BadInput{"FitWithoutValue", {"--seed", "1", "-o", Out, "--fit"}, "--fit needs a value: a size WxH"},
        BadInput{"SizeNoHeight", {"--seed", "1", "--size", "1920x", "-o", Out}, "--size takes a size WxH in pixels, such as 1920x1080, of at least 780x550 and at most 27456000 pixels in all, not '1920x'"},
        BadInput{"SizeNoWidth", {"--seed", "1", "--size", "x1080", "-o", Out}, "--size takes a size WxH in pixels, such as 1920x1080, of at least 780x550 and at most 27456000 pixels in all, not 'x1080'"},
        BadInput{"SizeTooShort", {"--seed", "1", "--size", "1920x549", "-o", Out}, "--size takes a size WxH in pixels, such as 1920x1080, of at least 780x550 and at most 27456000 pixels in all, not '1920x549'"},
        BadInput{"SizeTooManyPixels", {"--seed", "1", "--size", "7680x4320", "-o", Out}, "--size takes a size WxH in pixels, such as 1920x1080, of at least 780x550 and at most 27456000 pixels in all, not '7680x4320'"},
        BadInput{"SizeHuge", {"--seed", "1", "--size", "1920x99999999999999999999", "-o", Out}, "--size takes"},
        BadInput{"ScaleAndFit", {"--seed", "1", "--scale", "2", "--fit", "1920x1080", "-o", Out}, "--scale and --fit both choose the picture's scale"},
        BadInput{"FitAndSize", {"--seed", "1", "--size", "1920x1080", "--fit", "1920x1080", "-o", Out}, "--fit and --size both choose"},
        BadInput{"SizeWithAnimation", {"--seed", "1", "--size", "1920x1080", "--animate", "{dir}/a.gif"}, "cannot be used with --size"},
        BadInput{"ScaleTwice", {"--seed", "1", "--scale", "2", "--scale", "3", "-o", Out}, "--scale"},
        BadInput{"DrawsMalformed", {"--draws", "1,x,0,1,1", "-o", Out}, "--draws"},
        BadInput{"DrawsOutOfRange", {"--draws", "1,0,0,1,200", "-o", Out}, "--draws"},
        BadInput{"DrawsTooFewForExtra", {"--extra", "--draws", "1,0,0,1,1", "-o", Out}, "--draws"},
        BadInput{"DrawsAndSeed", {"--seed", "5", "--draws", "1,0,0,1,1", "-o", Out}, "--seed"},
        BadInput{"DrawsAndCount", {"--draws", "1,0,0,1,1", "--count", "2", "-o", Each}, "--count"},
        BadInput{"DrawsAndSeedInName", {"--draws", "1,0,0,1,1", "-o", Each}, "-o/--output"},
        BadInput{"NothingToDo", {"--seed", "5"}, "-o/--output"},
        BadInput{"OutputEmpty", {"-o", ""}, "-o/--output"},
        BadInput{"OutputWithoutValue", {"--output"}, "--output"},
        BadInput{"OutputInMissingFolder", {"-o", "{dir}/missing/a.png"}, "-o/--output"},
        BadInput{"OutputUnderAPlainFile", {"-o", "{dir}/occupied/a.png"}, "-o/--output"},
        BadInput{"OutputIsAFolder", {"-o", "{dir}/folder"}, "-o/--output"},
        BadInput{"BatchIntoAMissingFolder", {"--seed", "7", "--count", "3", "-o", "{dir}/missing/p{seed}.png"}, "-o/--output"},
        BadInput{"FromWithSeed", {"--from", "{dir}/a.png", "--seed", "5", "-o", Out}, "give --seed without --from"},
        BadInput{"FromWithDraws", {"--from", "{dir}/a.png", "--draws", "1,0,0,1,1", "-o", Out}, "give --draws without --from"},
        BadInput{"FromWithExtra", {"--from", "{dir}/a.png", "--extra", "-o", Out}, "give --extra without --from"},
        BadInput{"FromWithIntensify", {"--from", "{dir}/a.png", "--intensify", "--params"}, "give --intensify without --from"},
        BadInput{"FromWithCount", {"--from", "{dir}/a.png", "--count", "2", "-o", Each}, "give --count without --from"},
        BadInput{"FromMissingFile", {"--from", "{dir}/missing.png", "-o", Out}, "--from: cannot read"},
        BadInput{"FromAFolder", {"--from", "{dir}/folder", "-o", Out}, "--from"},
        BadInput{"FromEmptyFile", {"--from", "{dir}/occupied", "-o", Out}, "--from: '"},
        BadInput{"FromWithoutValue", {"-o", Out, "--from"}, "--from needs a value: the name of a PNG file written by Selvanto"},
        BadInput{"AnimateAPng", {"--animate", "{dir}/a.png"}, "--animate takes a file name ending in .gif or .webp"},
        BadInput{"AnimateWithoutExtension", {"--animate", "{dir}/gif"}, "--animate takes a file name ending in .gif or .webp"},
        BadInput{"AnimateEmpty", {"--animate", ""}, "--animate takes a file name, not an empty one"},
        BadInput{"AnimateWithCount", {"--seed", "1", "--count", "2", "--animate", "{dir}/p{seed}.gif"}, "--count"},
        BadInput{"AnimateSeedOfDraws", {"--draws", "1,0,0,1,1", "--animate", "{dir}/p{seed}.gif"}, "--animate cannot use {seed}"},
        BadInput{"AnimateInMissingFolder", {"--animate", "{dir}/missing/a.webp"}, "--animate takes a file name in a writable folder"},
        BadInput{"AnimateUnderAPlainFile", {"--animate", "{dir}/occupied/a.gif", "-o", Out}, "--animate takes a file name in a writable folder"},
        BadInput{"AnimateWebpPastItsLargestScale", {"--seed", "1", "--scale", "8", "--animate", "{dir}/a.webp", "-o", Out},
                 "--animate: a WebP animation is written at scale 1-6, not 8: a larger one would take over a minute and "
                 "hundreds of MB; give --scale 1-6, or a .gif name"},
        BadInput{"AnimateWebpJustPastItsLargestScale", {"--seed", "1", "--scale", "721/120", "--animate", "{dir}/a.webp"},
                 "--animate: a WebP animation is written at scale 1-6, not 721/120"},
        BadInput{"FpsWithoutAnimate", {"--fps", "25", "-o", Out}, "--fps sets the frame rate of --animate"},
        BadInput{"FpsNotDividingAHundred", {"--fps", "30", "--animate", "{dir}/a.gif"}, "--fps takes a number of frames per second: 1, 2, 4, 5, 10, 20, 25 or 50, not '30'"},
        BadInput{"FpsZero", {"--fps", "0", "--animate", "{dir}/a.gif"}, "--fps takes"},
        BadInput{"FpsPastFifty", {"--fps", "100", "--animate", "{dir}/a.webp"}, "--fps takes"},
        BadInput{"FpsNotANumber", {"--fps", "fast", "--animate", "{dir}/a.webp"}, "--fps takes"},
        BadInput{"FpsWithoutValue", {"--animate", "{dir}/a.webp", "--fps"}, "--fps needs a value"},
        BadInput{"SeedTwice", {"--seed", "5", "--seed", "6", "-o", Out}, "--seed is given 2 times; give each option once"},
        BadInput{"OutputTwiceSpeltTwoWays", {"-o", Out, "--output", "{dir}/b.png"}, "-o/--output is given 2 times"},
        BadInput{"FlagTwice", {"--extra", "--extra", "-o", Out}, "--extra is given 2 times"},
        BadInput{"AnimateTwice", {"--animate", "{dir}/a.gif", "--animate", "{dir}/b.gif"}, "--animate is given 2 times"},
        BadInput{"SeedFollowedByAnOption", {"--seed", "-o", Out}, "--seed needs a value: a time of day in milliseconds, 0-86399999"},
        BadInput{"CountFollowedByAnOption", {"--seed", "1", "--count", "--params"}, "--count needs a value: a number of pictures"},
        BadInput{"OutputFollowedByAnOption", {"-o", "--params"}, "-o/--output needs a value: a PNG file name"},
        BadInput{"SeedWithPlus", {"--seed", "+5", "-o", Out}, "--seed takes a time of day in milliseconds, 0-86399999, not '+5'"},
        BadInput{"SeedWithSpace", {"--seed", " 5", "-o", Out}, "not ' 5'"},
        BadInput{"SkipDullWithFavourites", {"--favourites", "--skip-dull", "-o", Each}, "--skip-dull cannot be used with --favourites"},
        BadInput{"SkipDullWithFrom", {"--from", "{dir}/a.png", "--skip-dull", "-o", Out}, "cannot be used with --from"},
        BadInput{"SkipDullWithDraws", {"--draws", "1,0,0,1,1", "--skip-dull", "-o", Out}, "cannot be used with --draws"}),
    CaseName());

// With {seed} in a folder name the pictures land in different folders; all
// of them are checked before the first picture is written.
TEST(BadInput, EveryFolderOfABatchIsCheckedBeforeWriting)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Only the first picture's folder exists. Seeds wrap at midnight, so the second picture has
    // seed 0 and needs a folder named 0, which is left out on purpose.
    ASSERT_TRUE(QDir(scratch.path()).mkdir(QStringLiteral("86399999")));

    // The output path is absolute because this run is given no working folder. {seed} stands in
    // the folder part, so the two pictures would be 86399999/p.png and 0/p.png.
    const RendererRun run = RunRenderer({QStringLiteral("--seed"), QStringLiteral("86399999"), QStringLiteral("--count"),
                                         QStringLiteral("2"), QStringLiteral("-o"), scratch.filePath(QStringLiteral("{seed}/p.png"))});

    EXPECT_EQ(run.exitCode, 2);
    // The message must name the second picture's path, which shows that the wrapped seed was
    // worked out and its folder looked at.
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("/0/p.png"))) << qPrintable(run.standardError);
    // The renderer must not create the missing folder itself.
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("86399999")});
    // The first picture could have been written here, so an empty folder proves that the check of
    // the second came before any writing.
    EXPECT_TRUE(FolderEntries(scratch.filePath(QStringLiteral("86399999"))).isEmpty());
}

} // namespace
