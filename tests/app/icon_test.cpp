/*
 * Loads the icon files from paths given by macros and judges them by their pixels, with no window
 * involved. The 32 by 32 icon is held to an exact format and exact colours. The theme's PNG files
 * get a colour test with a margin instead, run once per size. The SVG drawing is read as text and
 * not rendered.
 */
#include <QFile>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

TEST(Icon, Is32By32InSixteenColoursWithNoTransparency)
{
    const QImage icon(QStringLiteral(SELVANTO_ICON));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_EQ(icon.colorCount(), 16);
    // An indexed image can be transparent only through its colour table, so this says that no
    // entry there is translucent.
    EXPECT_FALSE(icon.hasAlphaChannel());
}

TEST(Icon, ShowsYellowGreenRedAndBlueRaysOnBlack)
{
    // RGB32 pixels read back with full alpha, as qRgb() makes them, so the two can be compared
    // directly.
    const QImage icon = QImage(QStringLiteral(SELVANTO_ICON)).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    int black = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            colours.insert(icon.pixel(x, y));
            black += icon.pixel(x, y) == qRgb(0, 0, 0);
        }
    for (const QRgb colour : {qRgb(255, 255, 0), qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)})
        EXPECT_TRUE(colours.contains(colour)) << std::hex << colour;
    // More than 512 of the 1024 pixels must be black.
    EXPECT_GT(black, 32 * 32 / 2);
    EXPECT_EQ(icon.pixel(0, 0), qRgb(0, 0, 0));
}

// The sizes desktops ask the icon theme for; each shows the same rays.
class ThemeIcon : public testing::TestWithParam<int> {};

TEST_P(ThemeIcon, IsSquareAndShowsTheRaysOnBlack)
{
    const int size = GetParam();
    // One arg() fills both places: size 16 gives /16x16/apps/selvanto.png.
    const QImage icon = QImage(QStringLiteral(SELVANTO_ICON_THEME "/%1x%1/apps/selvanto.png").arg(size))
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(size, size));
    // Each quarter holds its fan: somewhere in it the fan's colour channels
    // stand well above the others, at any size.
    const int half = size / 2;
    const QList<std::pair<QRect, QRgb>> fans = {
        {{0, 0, half, half}, qRgb(255, 255, 0)},
        {{half, 0, half, half}, qRgb(0, 255, 0)},
        {{half, half, half, half}, qRgb(255, 0, 0)},
        {{0, half, half, half}, qRgb(0, 0, 255)},
    };
    for (const auto& [quarter, colour] : fans) {
        // No pixel can score below 0 - 255, so the first one read sets the real start.
        int strongest = -255;
        for (int y = quarter.top(); y <= quarter.bottom(); ++y)
            for (int x = quarter.left(); x <= quarter.right(); ++x) {
                const QRgb pixel = icon.pixel(x, y);
                int lit = 255;
                int unlit = 0;
                for (const auto& [channel, wanted] : {std::pair(qRed(pixel), qRed(colour)),
                         std::pair(qGreen(pixel), qGreen(colour)), std::pair(qBlue(pixel), qBlue(colour))}) {
                    // The score is the weakest wanted channel less the strongest unwanted one. For
                    // yellow, a pixel of (200, 180, 40) scores 180 - 40 = 140 and passes 96, while
                    // white scores 255 - 255 = 0.
                    if (wanted)
                        lit = std::min(lit, channel);
                    else
                        unlit = std::max(unlit, channel);
                }
                strongest = std::max(strongest, lit - unlit);
            }
        EXPECT_GT(strongest, 96) << "size " << size << ", colour " << std::hex << colour;
    }
    EXPECT_EQ(icon.pixel(size / 2, size / 2), qRgb(0, 0, 0));
    EXPECT_EQ(icon.pixel(0, 0), qRgb(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIcon, testing::Values(16, 24, 32, 48, 64, 128, 256), testing::PrintToStringParamName());

// The sized cases run as Sizes/ThemeIcon, so this plain test can share the name without sharing
// their fixture.
TEST(ThemeIcon, HasAScalableDrawing)
{
    QFile drawing(QStringLiteral(SELVANTO_ICON_THEME "/scalable/apps/selvanto.svg"));
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    const QByteArray text = drawing.readAll();
    EXPECT_TRUE(text.startsWith("<svg ")) << text.left(40).toStdString();
    EXPECT_EQ(text.count("<line "), 32);
}

} // namespace
