/*
 * Checks how ReadPictureRecipe turns down files it cannot use: files that are no PNG, PNGs without
 * picture parameters, and PNGs whose parameters are broken, missing or out of range. A table row
 * says what to put in the file and which words the error must hold. For each row the test makes a
 * fresh folder, WriteBad writes the file into it, and the read must then throw a PictureFileError.
 * The file must be fully written and closed before the read, and the folder listing is compared
 * last, so that it shows what the read left behind.
 */
#include "picture_files/picture_metadata.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using picture_files::ParametersKeyword;
using picture_files::PictureFileError;
using picture_files::ReadPictureRecipe;
using picture_files::SoftwareKeyword;

namespace {

// What a bad file holds, written into the scratch folder as "bad".
enum class Content { NotAnImage, Gif, PngWithoutParameters, PngWithParameters };

// One row of the table at the end. The pointers are to string literals, which live as long as the
// program, so rows can be copied freely into the test parameters.
struct BadPicture
{
    // Letters only and different in every row, since gtest wants the names of a suite's cases to
    // be unique and free of spaces and punctuation.
    const char* name;
    Content content;
    // Written as given, with no check, so a row can hold cut-off JSON such as
    // {"seed":1000,"draws":[1, as easily as a well-formed object with one bad value. Rows of
    // another content leave it empty.
    const char* parameters; // for PngWithParameters
    // A part of the message, not the whole of it. It includes the offending value where there is
    // one, so a row fails when the reader objects to the right entry but reports the wrong value.
    const char* named;      // what the message must say
};

// Returns void because gtest's ASSERT_ macros leave the function with a plain return. Two cases
// write raw bytes and return early; the PNG cases only set a text in the switch and share the
// write at the end.
void WriteBad(const QString& fileName, const BadPicture& bad)
{
    // A tiny picture is enough, as no row names the picture's size as the fault. A new QImage has
    // uninitialised pixels, hence the fill.
    QImage image(4, 3, QImage::Format_RGB888);
    image.fill(Qt::black);
    // The format is passed outright because the file name "bad" has no suffix to choose one by.
    // Building the writer does not yet write anything.
    QImageWriter writer(fileName, bad.content == Content::Gif ? "gif" : "png");
    switch (bad.content) {
    case Content::NotAnImage: {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Text that looks like parameters but stands outside a PNG. The row expects "is not a PNG
        // file", so the reader has to judge the file's format before it looks for a seed.
        file.write("{\"seed\": 1000}\n");
        // Leaving the scope destroys the QFile, which flushes and closes it, so the reader finds
        // the full content.
        return;
    }
    case Content::Gif: {
        // Qt writes no GIF; giflib's smallest file does, by hand.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A real image in another format. It must get the same "is not a PNG file" as plain text,
        // so being readable as an image is not enough.
        file.write(QByteArray::fromHex("474946383961010001000000002c00000000010001000002024401003b"));
        return;
    }
    case Content::PngWithoutParameters:
        // The PNG does carry a text, but under another keyword. This tells a reader that looks up
        // its own keyword from one that takes whatever text it finds.
        writer.setText(QStringLiteral("Comment"), QStringLiteral("a picture from somewhere else"));
        break;
    case Content::PngWithParameters:
        // The keyword comes from picture_metadata.h instead of being spelled out here, so the text
        // is stored under the name the picture code declares. The PNG itself is sound, which
        // leaves the parameters as the only fault.
        writer.setText(QLatin1String(ParametersKeyword), QString::fromUtf8(bad.parameters));
        break;
    }
    // Texts have to be set before this call, since it encodes the whole file, texts included.
    ASSERT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
}

// Needs no state of its own: it ties the test body to the table, and GetParam() gives the body its
// row.
class BadPictureFile : public ::testing::TestWithParam<BadPicture> {};

// The renderer puts the message after "--from: " (tests/render), the window
// in its message box: it names the file as given and the fault, in one line,
// and the file stays as it was.
TEST_P(BadPictureFile, NamesTheFileAndTheFaultInOneLine)
{
    // Each case gets its own folder, removed when the test ends, so cases can all use the name
    // "bad" without meeting each other.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString fileName = scratch.filePath(QStringLiteral("bad"));
    WriteBad(fileName, GetParam());

    try {
        // The result is dropped, as only the exception matters here.
        ReadPictureRecipe(fileName);
        // Does not end the test, so the folder is still compared after a read that wrongly
        // succeeds.
        ADD_FAILURE() << "read as a picture";
    } catch (const PictureFileError& error) {
        const QString message = error.Message();
        // The quotes are part of the check: the full path must stand between them, unshortened.
        EXPECT_TRUE(message.contains(QLatin1Char('\'') + fileName + QLatin1Char('\''))) << qPrintable(message);
        EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().named))) << qPrintable(message);
        // Messages quote values from the file, such as [1920,1080], so a list printed over several
        // lines would fail here.
        EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << qPrintable(message);
    }
    // Fails if the read removed the file or left another beside it.
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("bad")});
}

// Rows show the order of checks: DrawAsText lacks a seed yet must name the draw, and
// SeedPastMidnight lacks repaints yet must name the seed. A new row therefore needs valid entries
// ahead of its fault. Seed 1000 gives draws 2348,1,1,61,135, so 136 at the end disagrees. The
// least wallpaper is 780x550 times the scale, rounded down: 235/120 gives 1527.5 and 1077.08, so
// 1527x1077. The pixel limit is the picture at scale 8, 6240 * 4400 = 27456000; 7680 * 4400 =
// 33792000 is over it, and 100000 * 100000 does not even fit 32 bits.
INSTANTIATE_TEST_SUITE_P(
    PictureFile, BadPictureFile,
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
    CaseName());

} // namespace
