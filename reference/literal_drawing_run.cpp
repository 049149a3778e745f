/*
 * Draws one picture by moving a constant (cx, cy) in equal steps along a line and plotting, for
 * each position, the orbit of a quadratic map that starts there. Random draws first settle the
 * palette offset, the map's factors and the line's ends. An orbit ends when it leaves a circle,
 * repeats its points or uses up its steps.
 */
#include "reference/literal_drawing_run.h"

#include "generator/extended_precision.h"
#include "generator/extended_real.h"
#include "generator/palette.h"

using generator::DrawingHost;
using generator::Extended;
using generator::ExtendedPrecision;
using generator::Palette;
using generator::RandomSource;
using generator::Ratio;
using generator::RoundToInteger;
using generator::RunOptions;
using generator::Surface;
using generator::clBlack;

namespace reference {

void DrawPictureLiterally(DrawingHost& host)
{
    const ExtendedPrecision precision;
    const Extended fourTenths = Ratio(2, 5), thirteenTenths = Ratio(13, 10), half = Ratio(1, 2);
    host.ShowMainWindow();
    Surface& canvas = host.Canvas();
    // The scale is m / 120.
    const int m = canvas.Scale().Numerator();
    canvas.FillRect(0, 0, 780 * m / 120, 550 * m / 120, clBlack);
    RandomSource& random = host.Randomness();
    random.Reseed();
    const RunOptions options = host.Options();

    // The order of the draws is part of the result: the four factors take draws only with
    // extraFormula, which shifts those that follow.
    const int paletteOffset = random.Random(10000);
    Extended k1 = 1, k2 = 1, k3 = 1, k4 = 1;
    if (options.extraFormula) {
        k1 = Extended(random.Random(25)) / 20 + fourTenths;
        k2 = Extended(random.Random(25)) / 20 + fourTenths;
        k3 = Extended(random.Random(25)) / 20 + fourTenths;
        k4 = Extended(random.Random(25)) / 20 + fourTenths;
    }
    int lastFrame = 1500, lastStep = 400;
    if (options.intensify) {
        lastFrame = 3000;
        lastStep = 1800;
    }
    Extended cxStart, cxEnd, cyStart, cyEnd;
    const int d1 = random.Random(2);
    if (d1 == 1) {
        const int d2 = random.Random(2);
        if (d2 == 1) {
            cxStart = -thirteenTenths;
            cxEnd = half;
        } else {
            cxStart = half;
            cxEnd = -thirteenTenths;
        }
        cyStart = 1 - Extended(random.Random(200)) / 100;
        cyEnd = 1 - Extended(random.Random(200)) / 100;
    } else {
        const int d2 = random.Random(2);
        if (d2 == 1) {
            cyStart = -1;
            cyEnd = 1;
        } else {
            cyStart = 1;
            cyEnd = -1;
        }
        cxStart = half - Extended(random.Random(200)) / 100;
        cxEnd = half - Extended(random.Random(200)) / 100;
    }

    for (int f = 0; f <= lastFrame; ++f) {
        // From -1.3 to 0.5, frame 750 of 1500 gives 1.8 * 750 / 1500 - 1.3 = -0.4.
        const Extended cx = ((cxEnd - cxStart) * f) / lastFrame + cxStart;
        const Extended cy = ((cyEnd - cyStart) * f) / lastFrame + cyStart;
        Extended x = cx, y = cy;
        Extended historyX[11], historyY[11];
        for (int slot = 0; slot < 11; ++slot) {
            historyX[slot] = x;
            historyY[slot] = y;
        }
        // w % 10 goes round slots 0 to 9, beginning at slot 1, so these come to hold the latest
        // ten points; slot 10 keeps the starting point.
        int w = 11, h = 0;
        for (int step = 0; step <= lastStep; ++step) {
            if (x * x + y * y >= 3)
                break;
            // With all factors 1 this is x * x - y * y + cx and 2 * x * y + cy, the Mandelbrot
            // step. Both are worked out before x or y changes.
            const Extended nextX = (k4 * x - k1 * y) * (k3 * x + y) + cx;
            const Extended nextY = ((k2 * 2) * x) * y + cy;
            historyX[w % 10] = x;
            historyY[w % 10] = y;
            for (int slot = 0; slot < 11; ++slot) {
                const Extended dx = historyX[slot] - nextX;
                const Extended dy = historyY[slot] - nextY;
                if (dx * dx + dy * dy == 0)
                    ++h;
            }
            // h is not reset between steps: the fourth match in an orbit ends it, before that
            // point is plotted.
            if (h > 3)
                break;
            ++w;
            x = nextX;
            y = nextY;
            // At m = 120 the point (-1, 0.5) lands on pixel (20, 455).
            canvas.SetPixel(static_cast<int>(RoundToInteger(x * (480 * m / 120))) + 500 * m / 120,
                            static_cast<int>(RoundToInteger(y * (360 * m / 120))) + 275 * m / 120,
                            Palette[3 * f + paletteOffset]);
        }
        // lastFrame is even in both cases, so the last frame is repainted too: 1500 gives 751
        // repaints.
        if (f % 2 == 0)
            host.RepaintNow();
    }
}

} // namespace reference
