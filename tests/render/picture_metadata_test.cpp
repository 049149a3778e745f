/*
 * Checks that a PNG the renderer wrote can be fed back to it through --from, and that files unfit
 * for this are refused. The round trip draws a picture, redraws it from the first file, and
 * compares the printed parameters, the pixels and the text stored in both files. The refusal cases
 * first write a file named "bad" with chosen content, then ask for a picture and an animation from
 * it. They expect exit status 2, one line on standard error and a folder that still holds nothing
 * but the bad file.
 */
#include "picture_files/picture_metadata.h"
#include "tests/render/renderer_process.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using picture_files::ParametersKeyword;
using picture_files::SoftwareKeyword;

namespace {

// Reduces the line printed by --params to what describes the picture itself, so that it can be
// compared between runs and with the text inside a file. Output that is not a JSON object gives an
// empty object.
QJsonObject ParamsLine(const QByteArray& output)
{
    QJsonObject params = QJsonDocument::fromJson(output).object();
    // The two runs write first.png and again.png, so the file name would differ even when the
    // pictures agree.
    params.remove(QStringLiteral("output"));
    return params;
}

// Reads one text entry of a PNG by its keyword. A keyword the file does not hold gives an empty
// string, which then fails the caller's comparison.
QString TextOf(const QString& fileName, const char* keyword)
{
    QImageReader reader(fileName, "png");
    return reader.text(QLatin1String(keyword));
}

// One way of choosing a picture, which is drawn from these options once and from its own file the
// second time.
struct RoundTrip
{
    const char* name;
    QStringList arguments; // how the first picture is chosen
};

class MetadataRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// A picture drawn again from its file is the same picture with the same
// parameters, and its file says so again.
TEST_P(MetadataRoundTrip, FromGivesTheSamePictureAndParameters)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The first picture comes from the case's own options. --params makes the run print the
    // description that the second run and both files are measured against.
    const RendererRun first = RunRenderer(
        GetParam().arguments + QStringList{QStringLiteral("--params"), QStringLiteral("-o"), QStringLiteral("first.png")},
        scratch.path());
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.standardError);
    // Names neither seed, draws, extra, intensify nor scale: whatever the second picture needs has
    // to come out of first.png. A scale lost on the way, for example, would show as an image of
    // another size.
    const RendererRun again = RunRenderer({QStringLiteral("--from"), QStringLiteral("first.png"), QStringLiteral("--params"),
                                           QStringLiteral("-o"), QStringLiteral("again.png")},
                                          scratch.path());
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.standardError);

    // Taken from the first run and used as the reference for the second run's line and for the
    // text in both files.
    const QJsonObject params = ParamsLine(first.standardOutput);
    EXPECT_EQ(ParamsLine(again.standardOutput), params);
    const QString firstFile = scratch.filePath(QStringLiteral("first.png"));
    const QString againFile = scratch.filePath(QStringLiteral("again.png"));
    EXPECT_EQ(QImage(againFile), QImage(firstFile));
    // Without this the comparison above would also hold if neither file could be loaded, since two
    // null images are equal.
    EXPECT_FALSE(QImage(firstFile).isNull());
    // The redrawn file is held to the same text as the original, so that it could serve as the
    // source of a further picture.
    for (const QString& file : {firstFile, againFile}) {
        // Adjacent string literals are joined, so the build has to define SELVANTO_VERSION as a
        // quoted string.
        EXPECT_EQ(TextOf(file, SoftwareKeyword), QStringLiteral("Selvanto " SELVANTO_VERSION));
        // Compared as parsed objects, so the order of the keys and the spacing of the stored text
        // do not matter.
        EXPECT_EQ(QJsonDocument::fromJson(TextOf(file, ParametersKeyword).toUtf8()).object(), params);
    }
}

// Covers seeds and explicit draws, with and without the two options, at the default scale and at 3
// and 8. 86399999 is the last millisecond of a day, the largest seed accepted. The draws cases
// follow the options: five numbers without --extra, nine with it. The lambda turns the name into
// the test's suffix, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Renderer, MetadataRoundTrip,
    ::testing::Values(RoundTrip{"Seed", {"--seed", "1000"}},
                      RoundTrip{"SeedExtraIntensified", {"--seed", "86399999", "--extra", "--intensify"}},
                      RoundTrip{"Draws", {"--draws", "9999,1,0,0,199", "--intensify"}},
                      RoundTrip{"DrawsExtra", {"--draws", "17,0,24,3,12,0,1,150,7", "--extra"}},
                      RoundTrip{"SeedTimesThree", {"--seed", "1000", "--scale", "3"}},
                      RoundTrip{"DrawsExtraIntensifiedTimesEight", {"--draws", "17,0,24,3,12,0,1,150,7", "--extra", "--intensify", "--scale", "8"}}),
    [](const ::testing::TestParamInfo<RoundTrip>& testCase) { return std::string(testCase.param.name); });

// What a bad file holds, written into the scratch folder as "bad".
enum class Content { NotAnImage, Gif, PngWithoutParameters, PngWithParameters };

// A file the renderer must refuse, and the complaint it must make. The refusal is one line, so a
// file with several gaps shows which check comes first. DrawNegative, for example, lacks a seed
// and the counts as well, yet its draw is what gets reported. A new case for a later check
// therefore needs everything before it to be right.
struct BadPicture
{
    const char* name;
    Content content;
    // The draws 2348,1,1,61,135 are the ones seed 1000 makes. NoRepaints relies on that to get
    // past the seed check, while SeedDisagreesWithDraws changes the last number to 136 to fail it.
    // Cases with a null seed have no such tie. Left empty for the other kinds of content, which do
    // not read it.
    const char* parameters; // for PngWithParameters
    // Part of the message, not the whole of it. It usually states the accepted form and then the
    // value found, as JSON would write it: a scale given as the text 2 is reported with its
    // quotes, the number 9 without. A key that is absent is reported as missing instead.
    const char* named;      // what the message must say
};

// Creates the file for one case. It returns void because gtest's ASSERT macros leave the function
// with a plain return. Two kinds of content are written as raw bytes and return early; the two PNG
// kinds differ in the text set on the writer and share the write at the end.
void WriteBad(const QString& fileName, const BadPicture& bad)
{
    QImage image(4, 3, QImage::Format_RGB888);
    // A QImage made from a size starts with undefined pixels; filling it makes the file the same
    // on each run.
    image.fill(Qt::black);
    // The format is given outright because the name "bad" has no suffix to derive it from. The
    // file is not opened until write() is called, so the cases that return early can write it
    // themselves.
    QImageWriter writer(fileName, bad.content == Content::Gif ? "gif" : "png");
    switch (bad.content) {
    case Content::NotAnImage: {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Valid JSON with a plausible seed, but outside a PNG: parameters count only as text
        // within a picture.
        file.write("{\"seed\": 1000}\n");
        // Must not reach the shared write below, which would replace these bytes with a real PNG.
        return;
    }
    case Content::Gif: {
        // Qt writes no GIF; giflib's smallest file does, by hand.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("474946383961010001000000002c00000000010001000002024401003b"));
        return;
    }
    case Content::PngWithoutParameters:
        // Gives the PNG some text under another keyword, so the case shows that the renderer looks
        // for its own keyword and not for just any text.
        writer.setText(QStringLiteral("Comment"), QStringLiteral("a picture from somewhere else"));
        break;
    case Content::PngWithParameters:
        // The keyword is the renderer's own, so the text is found and its content is what gets
        // judged.
        writer.setText(QLatin1String(ParametersKeyword), QString::fromUtf8(bad.parameters));
        break;
    }
    // Text has to be set before this call, since it is written along with the image.
    ASSERT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
}

class BadPictureFile : public ::testing::TestWithParam<BadPicture> {};

TEST_P(BadPictureFile, OneLineNamingTheFileAndTheFaultExitTwo)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // With no .png suffix on the name, the PNG cases also show that the file is recognised by its
    // content.
    WriteBad(scratch.filePath(QStringLiteral("bad")), GetParam());

    // Asks for both a picture and an animation, so that the folder check at the end covers both
    // kinds of output.
    const RendererRun run = RunRenderer({QStringLiteral("--from"), QStringLiteral("bad"), QStringLiteral("-o"),
                                         QStringLiteral("out.png"), QStringLiteral("--animate"), QStringLiteral("out.gif")},
                                        scratch.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    // The line must open with the program and the option at fault, ahead of the file's name and
    // the reason.
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("selvanto-render: --from: "))) << qPrintable(run.standardError);
    // Exactly one newline: neither a second message nor usage text may follow.
    EXPECT_EQ(run.standardError.count(QLatin1Char('\n')), 1) << qPrintable(run.standardError);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("'bad'"))) << qPrintable(run.standardError);
    // The part that tells the cases apart. DrawOutOfRange, for instance, puts 200 in fifth place,
    // one past the limit, and must be told the draw's position, its name, the value and the range
    // 0-199.
    EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(GetParam().named))) << qPrintable(run.standardError);
    // Neither out.png, out.gif nor a temporary file may be left, and the bad file must still be
    // there.
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("bad")});
}

// Scale cases sit just outside the limits: 119/120 is below 1 and 961/120 above 8, while 240/120
// equals 2 and must be written as a whole number. Wallpaper minimums are 780x550 times the scale,
// rounded down: 235/120 gives 1527.5 and 1077.08, so 1527x1077. The limit of 27456000 pixels is
// 6240 * 4400, the picture at scale 8. 7680x4400 meets both minimums but has 33792000 pixels;
// 1920x1080 at scale 2 is wide enough but 20 rows short of 1100. 100000x100000 makes a product
// that does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Renderer, BadPictureFile,
    ::testing::Values(
        BadPicture{"NotAnImage", Content::NotAnImage, "", "is not a PNG file"},
        BadPicture{"Gif", Content::Gif, "", "is not a PNG file"},
        BadPicture{"PngWithoutParameters", Content::PngWithoutParameters, "", "holds no picture parameters"},
        BadPicture{"ParametersNotJson", Content::PngWithParameters, "{\"seed\":1000,\"draws\":[1,", "are not a JSON object"},
        BadPicture{"ParametersAList", Content::PngWithParameters, "[2348,1,1,61,135]", "are not a JSON object"},
        BadPicture{"NoOptions", Content::PngWithParameters, "{\"seed\":1000,\"draws\":[2348,1,1,61,135]}",
                   "\"extra\" as true or false"},
        BadPicture{"OptionAsText", Content::PngWithParameters,
                   "{\"extra\":\"no\",\"intensify\":false,\"draws\":[2348,1,1,61,135]}", "\"extra\" as true or false"},
        BadPicture{"NoDraws", Content::PngWithParameters, "{\"seed\":1000,\"extra\":false,\"intensify\":false}",
                   "\"draws\" as a list of integers"},
        BadPicture{"DrawOutOfRange", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,200]}",
                   "draw 5 (segment end) is 200, outside 0-199"},
        BadPicture{"DrawNegative", Content::PngWithParameters,
                   "{\"extra\":false,\"intensify\":false,\"draws\":[-1,1,1,61,135]}", "draw 1 (PaletteOffset) is -1, outside 0-9999"},
        BadPicture{"DrawFraction", Content::PngWithParameters,
                   "{\"extra\":true,\"intensify\":false,\"draws\":[1,2.5,3,4,5,0,1,2,3]}", "draw 2 (K1) is 2.5, outside 0-24"},
        BadPicture{"DrawAsText", Content::PngWithParameters,
                   "{\"extra\":false,\"intensify\":false,\"draws\":[\"1\",1,1,61,135]}", "draw 1 (PaletteOffset) is \"1\""},
        BadPicture{"DrawsTooFewForExtra", Content::PngWithParameters,
                   "{\"extra\":true,\"intensify\":false,\"draws\":[2348,1,1,61,135]}",
                   "parameters hold 5 draws, but a picture with the extra formula takes 9"},
        BadPicture{"SeedPastMidnight", Content::PngWithParameters,
                   "{\"seed\":86400000,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135]}",
                   "\"seed\" as null or a time of day in milliseconds, 0-86399999"},
        BadPicture{"SeedDisagreesWithDraws", Content::PngWithParameters,
                   "{\"seed\":1000,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,136]}",
                   "its seed 1000 does not make its draws"},
        BadPicture{"NoSeed", Content::PngWithParameters,
                   "{\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135],\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"seed\" as null or a time of day in milliseconds, 0-86399999, but it is missing"},
        BadPicture{"SeedAsText", Content::PngWithParameters,
                   "{\"seed\":\"1000\",\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135],\"repaints\":751,"
                   "\"points\":9,\"inside\":9}",
                   "\"seed\" as null or a time of day in milliseconds, 0-86399999, not \"1000\""},
        BadPicture{"NoRepaints", Content::PngWithParameters,
                   "{\"seed\":1000,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135],\"points\":9,\"inside\":9}",
                   "\"repaints\" as 751, the repaints of a plain picture, but it is missing"},
        BadPicture{"RepaintsOfAPlainRunWhenIntensified", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":true,\"draws\":[2348,1,1,61,135],\"repaints\":751,"
                   "\"points\":9,\"inside\":9}",
                   "\"repaints\" as 1501, the repaints of an intensified picture, not 751"},
        BadPicture{"NoPoints", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135],\"repaints\":751,\"inside\":9}",
                   "\"points\" as a whole number, 0 or more, but it is missing"},
        BadPicture{"PointsNegative", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135],\"repaints\":751,"
                   "\"points\":-1,\"inside\":0}",
                   "\"points\" as a whole number, 0 or more, not -1"},
        BadPicture{"PointsAFraction", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135],\"repaints\":751,"
                   "\"points\":9.5,\"inside\":9}",
                   "\"points\" as a whole number, 0 or more, not 9.5"},
        BadPicture{"NoInside", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135],\"repaints\":751,\"points\":9}",
                   "\"inside\" as a whole number from 0 to its \"points\", 9, but it is missing"},
        BadPicture{"MoreInsideThanPoints", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135],\"repaints\":751,"
                   "\"points\":9,\"inside\":10}",
                   "\"inside\" as a whole number from 0 to its \"points\", 9, not 10"},
        BadPicture{"InsideAsFlag", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"draws\":[2348,1,1,61,135],\"repaints\":751,"
                   "\"points\":9,\"inside\":true}",
                   "\"inside\" as a whole number from 0 to its \"points\", 9, not true"},
        BadPicture{"ScaleZero", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":0,\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"scale\" as a whole number, 1-8, or \"M/120\" for M 120-960, not 0"},
        BadPicture{"ScaleNine", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":9,\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"scale\" as a whole number, 1-8, or \"M/120\" for M 120-960, not 9"},
        BadPicture{"ScaleAFraction", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":2.5,\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"scale\" as a whole number, 1-8, or \"M/120\" for M 120-960, not 2.5"},
        BadPicture{"ScaleAsText", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":\"2\",\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"scale\" as a whole number, 1-8, or \"M/120\" for M 120-960, not \"2\""},
        BadPicture{"FineScaleBelowOne", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":\"119/120\",\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"scale\" as a whole number, 1-8, or \"M/120\" for M 120-960, not \"119/120\""},
        BadPicture{"FineScaleAboveEight", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":\"961/120\",\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"scale\" as a whole number, 1-8, or \"M/120\" for M 120-960, not \"961/120\""},
        BadPicture{"WholeScaleAsFine", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":\"240/120\",\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"scale\" as a whole number, 1-8, or \"M/120\" for M 120-960, not \"240/120\""},
        BadPicture{"FineScaleOtherDenominator", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":\"235/100\",\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"scale\" as a whole number, 1-8, or \"M/120\" for M 120-960, not \"235/100\""},
        BadPicture{"FineScaleAsNumber", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":1.9583333,\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"scale\" as a whole number, 1-8, or \"M/120\" for M 120-960, not 1.9583333"},
        BadPicture{"WallpaperSmallerThanPicture", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":2,\"wallpaper\":[1920,1080],\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"wallpaper\" as a width and a height of at least its picture's 1560x1100 and at most 27456000 pixels in all, not [1920,1080]"},
        BadPicture{"WallpaperOneNumber", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":1,\"wallpaper\":[1920],\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"wallpaper\" as a width and a height of at least its picture's 780x550 and at most 27456000 pixels in all, not [1920]"},
        BadPicture{"WallpaperAsText", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":\"235/120\",\"wallpaper\":\"1920x1080\",\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"wallpaper\" as a width and a height of at least its picture's 1527x1077 and at most 27456000 pixels in all, not \"1920x1080\""},
        BadPicture{"WallpaperTooManyPixels", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":8,\"wallpaper\":[7680,4400],\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"wallpaper\" as a width and a height of at least its picture's 6240x4400 and at most 27456000 pixels in all, not [7680,4400]"},
        BadPicture{"WallpaperHuge", Content::PngWithParameters,
                   "{\"seed\":null,\"extra\":false,\"intensify\":false,\"scale\":1,\"wallpaper\":[100000,100000],\"draws\":[2348,1,1,61,135],"
                   "\"repaints\":751,\"points\":9,\"inside\":9}",
                   "\"wallpaper\" as a width and a height of at least its picture's 780x550 and at most 27456000 pixels in all, not [100000,100000]"}),
    [](const ::testing::TestParamInfo<BadPicture>& testCase) { return std::string(testCase.param.name); });

} // namespace
