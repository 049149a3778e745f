// The generator's entry points for the web page, compiled to WebAssembly.
// One picture at a time per module instance: the page runs each instance in
// a Web Worker of its own, so a run may hold its thread from start to end,
// as the window's run holds the window's.

#include "generator/drawing_run.h"
#include "generator/offscreen_host.h"
#include "generator/recording_random.h"
#include "generator/scripted_random.h"
#include "generator/seeded_random.h"
#include "measures/dull_verdict.h"
#include "measures/picture_measures.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <vector>

using generator::DrawBounds;
using generator::DrawPicture;
using generator::OffscreenHost;
using generator::PictureScale;
using generator::RandomSource;
using generator::RecordingRandom;
using generator::RepaintCount;
using generator::RunOptions;
using generator::ScriptedRandom;
using generator::SeededRandom;
using generator::Surface;
using generator::TColor;

namespace {

// Tells the module's JavaScript that the surface is due on the screen: the
// worker decides whether the page can take it now.
EM_JS(void, ReportRepaint, (int repaint, int repaints), {
    if (Module["onRepaint"])
        Module["onRepaint"](repaint, repaints);
});

struct Run
{
    std::unique_ptr<RandomSource> source;
    std::unique_ptr<RecordingRandom> recording;
    std::unique_ptr<OffscreenHost> host;
};

Run latest;
std::vector<std::uint32_t> rgba;
measures::PictureMeasures measured;

RunOptions Options(int extra, int intensify, int scale)
{
    RunOptions options;
    options.extraFormula = extra != 0;
    options.intensify = intensify != 0;
    options.scale = PictureScale::Whole(scale);
    return options;
}

} // namespace

extern "C" {

// How many draws a picture with these options makes, and the bound n of
// its draw number index, which is a Random(n).
EMSCRIPTEN_KEEPALIVE int selvanto_draw_count(int extra)
{
    return static_cast<int>(DrawBounds(Options(extra, 0, 1)).size());
}

EMSCRIPTEN_KEEPALIVE int selvanto_draw_bound(int extra, int index)
{
    return DrawBounds(Options(extra, 0, 1)).at(static_cast<std::size_t>(index));
}

EMSCRIPTEN_KEEPALIVE int selvanto_repaint_count(int intensify)
{
    return RepaintCount(Options(0, intensify, 1));
}

// The draw number index that a seed makes, for checking a file whose seed
// and draws are kept side by side.
EMSCRIPTEN_KEEPALIVE int selvanto_seed_draw(int seed, int extra, int index)
{
    SeededRandom random(static_cast<std::uint32_t>(seed));
    random.Reseed();
    const std::vector<int> bounds = DrawBounds(Options(extra, 0, 1));
    int draw = 0;
    for (int i = 0; i <= index; ++i)
        draw = random.Random(bounds.at(static_cast<std::size_t>(i)));
    return draw;
}

// Draws one picture, from the seed, or from the draws where seed is
// negative, at the scale M/120 for M = scale; the caller has checked the
// draws against their bounds and the scale against PictureScale's range. Module.onRepaint(repaint, repaints) is
// called at every repaint the run asks for.
EMSCRIPTEN_KEEPALIVE void selvanto_draw(int seed, const int* draws, int drawCount, int extra, int intensify, int scale)
{
    Run run;
    if (seed >= 0)
        run.source = std::make_unique<SeededRandom>(static_cast<std::uint32_t>(seed));
    else
        run.source = std::make_unique<ScriptedRandom>(std::vector<int>(draws, draws + drawCount));
    run.recording = std::make_unique<RecordingRandom>(*run.source);
    RunOptions options = Options(extra, intensify, 1);
    options.scale = PictureScale::Fine(scale);
    run.host = std::make_unique<OffscreenHost>(*run.recording, options, [repaints = RepaintCount(options)](const Surface&) {
        ReportRepaint(latest.host->Repaints(), repaints);
    });
    latest = std::move(run);
    DrawPicture(*latest.host);
}

EMSCRIPTEN_KEEPALIVE int selvanto_width() { return latest.host->Picture().Width(); }
EMSCRIPTEN_KEEPALIVE int selvanto_height() { return latest.host->Picture().Height(); }
EMSCRIPTEN_KEEPALIVE int selvanto_repaints() { return latest.host->Repaints(); }
// Counts above 2^31 at the larger scales: doubles hold them exactly.
EMSCRIPTEN_KEEPALIVE double selvanto_points() { return static_cast<double>(latest.host->Picture().SetPixelCalls()); }
EMSCRIPTEN_KEEPALIVE double selvanto_inside() { return static_cast<double>(latest.host->Picture().PixelsInside()); }
EMSCRIPTEN_KEEPALIVE int selvanto_made_draw_count() { return static_cast<int>(latest.recording->Draws().size()); }
EMSCRIPTEN_KEEPALIVE int selvanto_made_draw(int index) { return latest.recording->Draws().at(static_cast<std::size_t>(index)); }

// Measures the latest picture, which must be of scale 1, for the readers
// below; the fractional measures come in thousandths, as integers.
EMSCRIPTEN_KEEPALIVE void selvanto_measure() { measured = measures::MeasureSurface(latest.host->Picture()); }
EMSCRIPTEN_KEEPALIVE int selvanto_lit() { return measured.lit; }
EMSCRIPTEN_KEEPALIVE int selvanto_tiles() { return measured.tiles; }
EMSCRIPTEN_KEEPALIVE int selvanto_dimension_milli() { return measured.dimensionMilli; }
EMSCRIPTEN_KEEPALIVE int selvanto_hue_entropy_milli() { return measured.hueEntropyMilli; }
EMSCRIPTEN_KEEPALIVE int selvanto_dull() { return measures::IsDull(measured) ? 1 : 0; }

// The surface's colours, 0x00BBGGRR, as the generator keeps them.
EMSCRIPTEN_KEEPALIVE const TColor* selvanto_pixels() { return latest.host->Picture().Bits(); }

// The surface as the canvas takes it: red, green, blue and an opaque alpha
// byte per pixel, which in memory is the colour with its top byte set, as
// WebAssembly is little-endian. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* selvanto_rgba()
{
    static_assert(sizeof(TColor) == sizeof(std::uint32_t));
    constexpr std::uint32_t OpaqueAlpha = 0xFF000000u;
    const Surface& surface = latest.host->Picture();
    rgba.resize(surface.PixelCount());
    const TColor* pixel = surface.Bits();
    std::uint32_t* out = rgba.data();
    for (std::size_t i = 0; i < surface.PixelCount(); ++i)
        out[i] = pixel[i] | OpaqueAlpha;
    return out;
}

} // extern "C"
