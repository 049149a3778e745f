/*
 * Checks the four measures of a picture and the dull verdict drawn from them. Seeded pictures go
 * through MeasureDrawing, which draws and measures, and must match recorded figures exactly; plain
 * shapes are put on a surface by hand and go through MeasureSurface, where geometry gives the
 * answer. Dimension and hue entropy are whole numbers of thousandths throughout, so they compare
 * without rounding. The last tests cover scale, which must not alter a recipe's measures, and the
 * text form of thousandths.
 */
#include "generator/seeded_random.h"
#include "generator/surface.h"
#include "measures/dull_verdict.h"
#include "measures/picture_measures.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>

using generator::PictureScale;
using generator::RunOptions;
using generator::SeededRandom;
using generator::Surface;
using generator::TColor;
using measures::IsDull;
using measures::MeasureDrawing;
using measures::MeasureSurface;
using measures::MilliText;
using measures::PictureMeasures;

namespace measures {

// GoogleTest finds this by the argument's namespace, so it has to stand in measures; in the
// unnamed namespace below it would be missed and a failure would not print these figures.
void PrintTo(const PictureMeasures& measures, std::ostream* out)
{
    *out << "lit " << measures.lit << ", tiles " << measures.tiles << ", dimension " << MilliText(measures.dimensionMilli)
         << ", hue entropy " << MilliText(measures.hueEntropyMilli);
}

} // namespace measures

namespace {

// Red sits in the lowest byte and blue in the highest, the reverse of the usual RRGGBB notation.
constexpr TColor Red = 0x0000FF;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Cyan = 0xFFFF00;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Magenta = 0xFF00FF;

// Full brightness and saturation at a hue in whole degrees, 0 ... 359.
TColor HueColour(int degrees)
{
    // How far the hue is through its sixth of the circle, scaled to a channel. Multiplying first
    // keeps the precision: 35 degrees gives 35 * 255 / 60 = 148, while 35 / 60 would be 0. The
    // largest is 250, at 59 degrees.
    const int rising = (degrees % 60) * 255 / 60;
    const auto rgb = [](int red, int green, int blue) { return static_cast<TColor>(red | green << 8 | blue << 16); };
    // In each sixth one channel is full, one is zero and the third moves. For 95 degrees the sixth
    // is 1 and rising is 148, giving red 107, green 255, blue 0.
    switch (degrees / 60) {
    case 0: return rgb(255, rising, 0);
    case 1: return rgb(255 - rising, 255, 0);
    case 2: return rgb(0, 255, rising);
    case 3: return rgb(0, 255 - rising, 255);
    case 4: return rgb(rising, 0, 255);
    // The last sixth, 300 to 359. Degrees from 360 up would also end here instead of wrapping
    // round to red, so callers must stay below 360.
    default: return rgb(255, 0, 255 - rising);
    }
}

// Pictures the program draws: black ones, a faint arc, sparse curves and
// typical ones.
struct DrawnCase
{
    const char* name;
    std::uint32_t seed;
    bool extra;
    bool intensify;
    // In order: lit pixels, tiles, then dimension and hue entropy in thousandths, so 1097 means
    // 1.097.
    PictureMeasures measures;
    bool dull;
};

class DrawnPicture : public testing::TestWithParam<DrawnCase>
{
};

TEST_P(DrawnPicture, HasItsMeasuresAndVerdict)
{
    const DrawnCase& picture = GetParam();
    SeededRandom random(picture.seed);
    RunOptions options;
    options.extraFormula = picture.extra;
    options.intensify = picture.intensify;
    // Takes the generator by its state, so it is made afresh from the seed for each case.
    const PictureMeasures measured = MeasureDrawing(random, options);
    EXPECT_EQ(measured, picture.measures);
    EXPECT_EQ(IsDull(measured), picture.dull);
}

// A seed alone does not fix the picture: 1000 lights 33241 pixels plain, 21565 with the extra
// formula and 60115 intensified. The figures are exact, so a change to the drawing, the random
// numbers or the measuring shows up here.
INSTANTIATE_TEST_SUITE_P(Seeds, DrawnPicture,
                         testing::Values(DrawnCase{"BlackExtra", 16588807, true, false, {0, 0, 0, 0}, true},
                                         DrawnCase{"BlackExtraIntensified", 16588807, true, true, {0, 0, 0, 0}, true},
                                         DrawnCase{"OtherBlackExtra", 78624007, true, false, {0, 0, 0, 0}, true},
                                         DrawnCase{"OtherBlackExtraIntensified", 78624007, true, true, {0, 0, 0, 0}, true},
                                         DrawnCase{"SingleArc", 63072007, true, false, {499, 35, 1097, 4851}, true},
                                         DrawnCase{"SparseCurves", 62035207, false, false, {1687, 341, 741, 4576}, true},
                                         DrawnCase{"Typical", 1000, false, false, {33241, 831, 1486, 4562}, false},
                                         DrawnCase{"TypicalExtra", 1000, true, false, {21565, 742, 1378, 4217}, false},
                                         DrawnCase{"TypicalIntensified", 1000, false, true, {60115, 906, 1607, 4359}, false},
                                         DrawnCase{"TypicalBoth", 1000, true, true, {45015, 824, 1505, 3765}, false}),
                         CaseName());

// Shapes whose measures are known from geometry.
struct ShapeCase
{
    const char* name;
    std::function<void(Surface&)> draw;
    int lit;
    int tiles;
    // The dimension is allowed a range because boxes on a pixel grid only approach the ideal 1 for
    // a line or 2 for an area. The other measures are exact counts or shares.
    int minDimensionMilli;
    int maxDimensionMilli;
    int hueEntropyMilli;
    bool dull;
};

class Shape : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(Shape, HasTheMeasuresOfItsGeometry)
{
    const ShapeCase& shape = GetParam();
    // Made without a scale, so it has the one size MeasureSurface accepts, and starts with no
    // pixel lit.
    Surface surface;
    shape.draw(surface);
    const PictureMeasures measured = MeasureSurface(surface);
    EXPECT_EQ(measured.lit, shape.lit);
    EXPECT_EQ(measured.tiles, shape.tiles);
    EXPECT_GE(measured.dimensionMilli, shape.minDimensionMilli);
    EXPECT_LE(measured.dimensionMilli, shape.maxDimensionMilli);
    EXPECT_EQ(measured.hueEntropyMilli, shape.hueEntropyMilli);
    EXPECT_EQ(IsDull(measured), shape.dull);
}

// An untouched surface must give zeros, with no division by a lit count of 0.
void Nothing(Surface&) {}

void OnePixel(Surface& surface)
{
    // The last column and row of 780 by 550, where an edge box or tile left out would lose the
    // pixel. One box holds it at any size, hence dimension 0.
    surface.SetPixel(779, 549, Red);
}

void HorizontalLine(Surface& surface)
{
    for (int x = 0; x < Surface::BaseWidth; ++x)
        surface.SetPixel(x, 300, Green);
}

// Started on a column that is a multiple of the largest box, so that the line
// crosses the boxes of every size corner to corner.
void Diagonal(Surface& surface)
{
    // The last pixel is at column 549 + 128 = 677, still within the width of 780.
    for (int i = 0; i < Surface::BaseHeight; ++i)
        surface.SetPixel(i + 128, i, Blue);
}

void Disc(Surface& surface)
{
    // The disc spans columns 140 to 640 and rows 25 to 525, so no edge cuts it. Its 196321 pixels
    // come close to pi * 250 * 250 = 196350.
    for (int y = 0; y < Surface::BaseHeight; ++y)
        for (int x = 0; x < Surface::BaseWidth; ++x)
            if ((x - 390) * (x - 390) + (y - 275) * (y - 275) <= 250 * 250)
                surface.SetPixel(x, y, Cyan);
}

// Equal parts in red, yellow, green, cyan, blue and magenta: six hues of
// equal share, log2 6 = 2.585 bits.
void SixHues(Surface& surface)
{
    const TColor hues[] = {Red, Yellow, Green, Cyan, Blue, Magenta};
    // Six bands of 130 fill the width of 780 exactly. A band's right edge is not drawn, so
    // neighbours share no column and the shares stay equal.
    for (int band = 0; band < 6; ++band)
        surface.FillRect(band * 130, 0, band * 130 + 130, Surface::BaseHeight, hues[band]);
}

// One column in the middle of each 10-degree bin: log2 36 = 5.170 bits.
void EveryHue(Surface& surface)
{
    // Uses 720 of the 780 columns; the rest stay black and must not count as a hue. Aiming at the
    // middle of a bin leaves room for HueColour's rounding: bin 3 asks for 35 degrees and gets
    // about 34.8, still inside 30 to 40.
    for (int bin = 0; bin < 36; ++bin)
        surface.FillRect(bin * 20, 0, bin * 20 + 20, Surface::BaseHeight, HueColour(bin * 10 + 5));
}

// The tile size can be read off the figures: a full row of 780 pixels touches 39 tiles, so a tile
// is 20 wide, and a full picture has 975 = 39 * 25, so it is 22 high.
INSTANTIATE_TEST_SUITE_P(Synthetic, Shape,
                         testing::Values(ShapeCase{"Empty", Nothing, 0, 0, 0, 0, 0, true},
                                         ShapeCase{"OnePixel", OnePixel, 1, 1, 0, 0, 0, true},
                                         ShapeCase{"HorizontalLine", HorizontalLine, 780, 39, 950, 1050, 0, true},
                                         ShapeCase{"Diagonal", Diagonal, 550, 50, 950, 1050, 0, true},
                                         ShapeCase{"FilledDisc", Disc, 196321, 484, 1900, 2050, 0, false},
                                         ShapeCase{"SixHues", SixHues, 429000, 975, 1950, 2050, 2585, false},
                                         ShapeCase{"EveryHue", EveryHue, 36 * 20 * 550, 36 * 25, 1950, 2050, 5170, false}),
                         CaseName());

TEST(MeasureSurface, RefusesAnotherScale)
{
    const Surface larger(PictureScale::Whole(2));
    EXPECT_THROW(MeasureSurface(larger), std::invalid_argument);
}

// A recipe has one set of measures, whatever size it is drawn at.
TEST(MeasureDrawing, MeasuresALargerPictureOnItsScaleOneDrawing)
{
    RunOptions larger;
    larger.extraFormula = true;
    larger.scale = PictureScale::Whole(3);
    // Drawing uses up a generator's numbers, so each run needs its own from the same seed; sharing
    // one would compare two different pictures.
    SeededRandom atScaleThree(1000);
    SeededRandom atScaleOne(1000);
    // Copied so that the extra formula stays on and the scale is the only difference.
    RunOptions same = larger;
    same.scale = PictureScale();
    EXPECT_EQ(MeasureDrawing(atScaleThree, larger), MeasureDrawing(atScaleOne, same));
}

TEST(MilliText, WritesThreeDecimals)
{
    EXPECT_EQ(MilliText(0), "0.000");
    // Below 100 the decimals need leading zeros; without them 7 would read as 0.7.
    EXPECT_EQ(MilliText(7), "0.007");
    EXPECT_EQ(MilliText(1486), "1.486");
    EXPECT_EQ(MilliText(20000), "20.000");
}

} // namespace
