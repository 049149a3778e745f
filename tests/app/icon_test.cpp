#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(Icon, Is32By32InSixteenColoursWithNoTransparency)
{
    const QImage icon(QStringLiteral(SELVANTO_ICON));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_EQ(icon.colorCount(), 16);
    EXPECT_FALSE(icon.hasAlphaChannel());
}

TEST(Icon, ShowsYellowGreenRedAndBlueRaysOnBlack)
{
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
    EXPECT_GT(black, 32 * 32 / 2);
    EXPECT_EQ(icon.pixel(0, 0), qRgb(0, 0, 0));
}

} // namespace
