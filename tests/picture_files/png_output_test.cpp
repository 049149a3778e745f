#include "picture/picture.h"
#include "picture_files/picture_params.h"
#include "picture_files/png_file.h"
#include "surface_image/surface_image.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using generator::RunOptions;
using picture::PictureRecipe;
using picture::RenderPicture;
using picture::RenderedPicture;
using picture_files::PictureParams;
using picture_files::WritePngFile;
using surface_image::SurfaceRgbCopy;

namespace {

// The draws end every sweep on c = (-1.3, 0): frame F's first orbit point is
// about (0.39, 0), pixel (687, 275), and no later frame can paint over it.
struct KnownPixel
{
    const char* name;
    RunOptions options;
    std::vector<int> draws;
    QRgb colour; // Palette[3 F + PaletteOffset] worked out by hand
};

constexpr int KnownX = 687;
constexpr int KnownY = 275;

class PngOutput : public ::testing::TestWithParam<KnownPixel> {};

TEST_P(PngOutput, RgbFileOfTheSurfaceWithTheLastFramesColour)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const PictureRecipe recipe{GetParam().options, std::nullopt, GetParam().draws};
    const RenderedPicture picture = RenderPicture(recipe);
    WritePngFile(picture.surface, scratch.filePath(QStringLiteral("picture.png")), PictureParams(recipe, picture));
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("picture.png")});

    QFile file(scratch.filePath(QStringLiteral("picture.png")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(26);
    ASSERT_EQ(header.size(), 26);
    EXPECT_EQ(header.first(8), QByteArray("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(header.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 16), 780u);
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 20), 550u);
    EXPECT_EQ(header[24], 8) << "bits per channel";
    EXPECT_EQ(header[25], 2) << "PNG colour type 2 is RGB without alpha";
    file.close();

    const QImage image = QImage(file.fileName()).convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(image.pixel(KnownX, KnownY), GetParam().colour);
    EXPECT_EQ(image, SurfaceRgbCopy(picture.surface));
}

INSTANTIATE_TEST_SUITE_P(
    PngFile, PngOutput,
    ::testing::Values(
        // Ring entry 4500 mod 1280 = 660: green to cyan, j = 148.
        KnownPixel{"Plain", {false, false}, {0, 1, 0, 50, 100}, qRgb(0, 255, 148)},
        // Ring entry 9000 mod 1280 = 40: red to yellow, j = 40.
        KnownPixel{"Intensified", {false, true}, {0, 1, 0, 50, 100}, qRgb(255, 40, 0)},
        // K1 ... K4 = 12 / 20 + 0.4 = 1; ring entry 5500 mod 1280 = 380: yellow to green, j = 124.
        KnownPixel{"ExtraWithOffset", {true, false}, {1000, 12, 12, 12, 12, 1, 0, 50, 100}, qRgb(131, 255, 0)}),
    CaseName());

} // namespace
