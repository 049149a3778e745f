/*
 * Checks one rendered PNG against two separate witnesses. A Python script takes the file apart
 * into JSON, whose header, chunks, texts and pixel digest are compared with the expected values;
 * then the same recipe is drawn and encoded in this process and must give identical bytes. The
 * parameters the renderer prints on standard output tie the two together, since the file's text
 * chunk has to hold the same ones.
 */
#include "picture/picture.h"
#include "picture_files/picture_metadata.h"
#include "picture_files/picture_params.h"
#include "picture_files/png_file.h"
#include "surface_image/surface_image.h"
#include "tests/support/case_name.h"
#include "tests/support/file_parameters.h"
#include "tests/support/renderer_process.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using generator::PictureScale;
using picture::PictureRecipe;
using picture::RenderPicture;
using picture::RenderedPicture;
using picture_files::EncodePng;
using picture_files::ParametersKeyword;
using picture_files::PictureParams;
using picture_files::SoftwareKeyword;
using surface_image::SurfaceRgbCopy;

namespace {

// The arguments and the recipe are written out by hand separately and must stay in step: a scale
// of "235/120" on one side is PictureScale::Fine(235) on the other. If they drift apart, the
// digest or byte comparison fails.
struct RoundTripCase
{
    const char* name;
    QStringList arguments;
    PictureRecipe recipe; // the same picture, drawn in this process
};

// The file as a reader of its own sees it (read_png.py: struct and zlib only).
QJsonObject ReadIndependently(const QString& fileName)
{
    QProcess reader;
    reader.start(QStringLiteral("python3"), {QStringLiteral(SELVANTO_READ_PNG_SCRIPT), fileName});
    // Also true when python3 can't be started or takes longer than two minutes. The empty object
    // returned then makes the caller's comparisons fail too, after the reader's own message.
    if (!reader.waitForFinished(120'000) || reader.exitCode() != 0) {
        ADD_FAILURE() << reader.readAllStandardError().constData();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// Hashes only the width * 3 bytes that hold pixels in each row. QImage pads scan lines to a
// multiple of four bytes: a row 1527 pixels wide has 4581 bytes of colour but takes 4584, and
// hashing the padding would spoil the match.
QString RowsDigest(const QImage& image)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        digest.addData(QByteArrayView(image.constScanLine(y), image.width() * 3));
    return QString::fromLatin1(digest.result().toHex());
}

class PngRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The renderer's file holds the surface's pixels and both text chunks, as
// a reader that shares no code with Selvanto, libpng or Qt finds them; and
// it is byte for byte what the window saves for the same picture.
TEST_P(PngRoundTrip, IndependentReaderFindsTheSurfaceAndTheTexts)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The picture goes to the file and --params to standard output, so the output can be parsed as
    // JSON on its own.
    const RendererRun run = RunRenderer(
        GetParam().arguments + QStringList{QStringLiteral("--params"), QStringLiteral("-o"), QStringLiteral("p.png")},
        scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    const QJsonObject params = FileParameters(QJsonDocument::fromJson(run.standardOutput).object());

    const QString fileName = scratch.filePath(QStringLiteral("p.png"));
    const QJsonObject read = ReadIndependently(fileName);
    const PictureScale scale = GetParam().recipe.options.scale;
    EXPECT_EQ(read[QStringLiteral("header")].toArray(), (QJsonArray{scale.Width(), scale.Height(), 8, 2, 0}));
    // 3780 pixels per metre is about 96 to the inch; unit 1 is the metre.
    EXPECT_EQ(read[QStringLiteral("resolution")].toArray(), (QJsonArray{3780, 3780, 1}));
    QStringList types;
    for (const QJsonValue chunk : read[QStringLiteral("chunks")].toArray()) {
        types << chunk[QStringLiteral("type")].toString();
        EXPECT_TRUE(chunk[QStringLiteral("crc_ok")].toBool()) << qPrintable(types.constLast());
    }
    // Keeps the first of each type, so several IDAT chunks or both tEXt chunks count once, while
    // the order in which the types first appear is still checked.
    types.removeDuplicates();
    EXPECT_EQ(types, (QStringList{"IHDR", "pHYs", "tEXt", "IDAT", "IEND"}));
    // The default of -1 makes a missing key fail instead of passing as 0.
    EXPECT_EQ(read[QStringLiteral("after_end")].toInt(-1), 0);
    const QJsonObject texts = read[QStringLiteral("texts")].toObject();
    // QJsonObject returns its keys sorted, whatever order the chunks had in the file.
    EXPECT_EQ(texts.keys(), (QStringList{QLatin1String(ParametersKeyword), QLatin1String(SoftwareKeyword)}));
    EXPECT_EQ(texts[QLatin1String(SoftwareKeyword)].toString(), QStringLiteral("Selvanto " SELVANTO_VERSION));
    // Compared as parsed objects, so spacing and key order in the text don't matter.
    EXPECT_EQ(QJsonDocument::fromJson(texts[QLatin1String(ParametersKeyword)].toString().toUtf8()).object(), params);

    const RenderedPicture picture = RenderPicture(GetParam().recipe);
    const QImage surface = SurfaceRgbCopy(picture.surface);
    EXPECT_EQ(read[QStringLiteral("pixels_sha256")].toString(), RowsDigest(surface));

    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), EncodePng(picture.surface, PictureParams(GetParam().recipe, picture)));
}

// A recipe has either a seed and no draws, or no seed and the full list of draws.
INSTANTIATE_TEST_SUITE_P(
    Renderer, PngRoundTrip,
    ::testing::Values(RoundTripCase{"Seed", {"--seed", "1000"}, {{false, false}, 1000, {}}},
                      RoundTripCase{"SeedExtraIntensified", {"--seed", "1000", "--extra", "--intensify"}, {{true, true}, 1000, {}}},
                      RoundTripCase{"Draws", {"--draws", "9999,1,0,0,199", "--intensify"}, {{false, true}, std::nullopt, {9999, 1, 0, 0, 199}}},
                      RoundTripCase{"SeedTimesTwo", {"--seed", "1000", "--scale", "2"}, {{false, false, PictureScale::Whole(2)}, 1000, {}}},
                      RoundTripCase{"SeedAt235", {"--seed", "1000", "--scale", "235/120"}, {{false, false, PictureScale::Fine(235)}, 1000, {}}},
                      RoundTripCase{"DrawsExtraAt121", {"--draws", "42,12,12,12,12,0,1,50,50", "--extra", "--scale", "121/120"},
                                    {{true, false, PictureScale::Fine(121)}, std::nullopt, {42, 12, 12, 12, 12, 0, 1, 50, 50}}}),
    CaseName());

} // namespace
