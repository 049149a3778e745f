/*
 * Runs the renderer as a separate process in an empty temporary folder and checks the PNG it
 * leaves there at three depths: raw header bytes, one pixel whose colour was worked out by hand,
 * and the whole image against the same picture drawn in this process. One set of options and draws
 * feeds both the command line and the in-process drawing, so the two must describe the same
 * picture. A last test compares the bytes piped to standard output with the bytes written to a
 * file.
 */
#include "picture/picture.h"
#include "tests/render/renderer_process.h"
#include "surface_image/surface_image.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using generator::RunOptions;
using picture::RenderPicture;
using picture::RenderedPicture;
using surface_image::SurfaceRgbCopy;

namespace {

// The draws end every sweep on c = (-1.3, 0): frame F's first orbit point is
// about (0.39, 0), pixel (687, 275), and no later frame can paint over it.
struct KnownPixel
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between cases.
    const char* name;
    RunOptions options;
    std::vector<int> draws;
    QRgb colour; // Palette[3 F + PaletteOffset] worked out by hand
};

constexpr int KnownX = 687;
// The middle row of 550, where the imaginary part is 0.
constexpr int KnownY = 275;

// Draws are joined in order into one value, as in "0,1,0,50,100"; an option that is off is left
// out altogether.
QStringList Arguments(const KnownPixel& known)
{
    QStringList draws;
    for (const int draw : known.draws)
        draws << QString::number(draw);
    QStringList arguments{QStringLiteral("--draws"), draws.join(QLatin1Char(',')), QStringLiteral("-o"),
                          QStringLiteral("picture.png")};
    if (known.options.extraFormula)
        arguments << QStringLiteral("--extra");
    if (known.options.intensify)
        arguments << QStringLiteral("--intensify");
    return arguments;
}

class PngOutput : public ::testing::TestWithParam<KnownPixel> {};

TEST_P(PngOutput, RgbFileOfTheSurfaceWithTheLastFramesColour)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const RendererRun run = RunRenderer(Arguments(GetParam()), scratch.path());
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    // The relative output name lands in the scratch folder, so a temporary file left behind would
    // show up here.
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("picture.png")});

    QFile file(scratch.filePath(QStringLiteral("picture.png")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 26 bytes reach just past the colour type: 8 of signature, 4 of chunk length, 4 of chunk
    // type, 4 each of width and height, then two single bytes.
    const QByteArray header = file.read(26);
    ASSERT_EQ(header.size(), 26);
    EXPECT_EQ(header.first(8), QByteArray("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(header.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 16), 780u);
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 20), 550u);
    EXPECT_EQ(header[24], 8) << "bits per channel";
    EXPECT_EQ(header[25], 2) << "PNG colour type 2 is RGB without alpha";
    file.close();

    // QImage equality compares the format as well as the pixels, so the decoded file is brought to
    // three bytes per pixel before the comparison below.
    const QImage image = QImage(file.fileName()).convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(image.pixel(KnownX, KnownY), GetParam().colour);

    const RenderedPicture picture = RenderPicture({GetParam().options, std::nullopt, GetParam().draws});
    EXPECT_EQ(image, SurfaceRgbCopy(picture.surface));
}

// Each stretch of the ring is 256 entries long: 660 - 512 = 148 is the rising blue, and 380 - 256
// = 124 leaves red at 255 - 124 = 131.
INSTANTIATE_TEST_SUITE_P(
    Renderer, PngOutput,
    ::testing::Values(
        // Ring entry 4500 mod 1280 = 660: green to cyan, j = 148.
        KnownPixel{"Plain", {false, false}, {0, 1, 0, 50, 100}, qRgb(0, 255, 148)},
        // Ring entry 9000 mod 1280 = 40: red to yellow, j = 40.
        KnownPixel{"Intensified", {false, true}, {0, 1, 0, 50, 100}, qRgb(255, 40, 0)},
        // K1 ... K4 = 12 / 20 + 0.4 = 1; ring entry 5500 mod 1280 = 380: yellow to green, j = 124.
        KnownPixel{"ExtraWithOffset", {true, false}, {1000, 12, 12, 12, 12, 1, 0, 50, 100}, qRgb(131, 255, 0)}),
    [](const ::testing::TestParamInfo<KnownPixel>& testCase) { return std::string(testCase.param.name); });

} // namespace

namespace {

// "-o -" is the PNG on standard output, for a pipe: the very file -o FILE
// writes, and nothing else there.
TEST(PngOutput, DashWritesTheSameFileToStandardOutput)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QStringList picture{QStringLiteral("--seed"), QStringLiteral("43200000"), QStringLiteral("--extra")};
    const RendererRun toFile = RunRenderer(picture + QStringList{QStringLiteral("-o"), QStringLiteral("noon.png")},
                                           scratch.path());
    ASSERT_EQ(toFile.exitCode, 0) << qPrintable(toFile.standardError);
    // Run in the same folder as the first, so that the listing at the end also shows a file
    // written by mistake.
    const RendererRun piped = RunRenderer(picture + QStringList{QStringLiteral("-o"), QStringLiteral("-")}, scratch.path());
    ASSERT_EQ(piped.exitCode, 0) << qPrintable(piped.standardError);
    EXPECT_TRUE(piped.standardError.isEmpty()) << qPrintable(piped.standardError);

    QFile file(scratch.filePath(QStringLiteral("noon.png")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(piped.standardOutput, file.readAll());
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("noon.png")});
}

} // namespace
