// Encoding a whole picture as PNG: Selvanto's encoder (libpng, unfiltered
// rows, zlib's run-length strategy) against Qt's PNG writer with its
// defaults, which wrote the files before. Each reports the file's size as
// the counter "bytes".
#include "picture/picture.h"
#include "picture_files/picture_params.h"
#include "picture_files/png_file.h"
#include "surface_image/surface_image.h"

#include <QBuffer>
#include <QImageWriter>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

using generator::Surface;
using picture::PictureRecipe;
using picture::RenderPicture;
using picture::RenderedPicture;
using picture_files::EncodePng;
using picture_files::PictureParams;
using surface_image::SurfaceRgbCopy;

namespace {

// What both encoders start from, made before the timing so that neither drawing nor conversion
// counts as encoding.
struct Encoding
{
    Surface surface;
    QImage image;
    QJsonObject params;
};

Encoding Prepare(const PictureRecipe& recipe)
{
    const RenderedPicture picture = RenderPicture(recipe);
    // Surface, image and parameters all come from one drawing, so both encoders get the same
    // picture.
    return {picture.surface, SurfaceRgbCopy(picture.surface), PictureParams(recipe, picture)};
}

void Selvanto(benchmark::State& state, const PictureRecipe& recipe)
{
    const Encoding encoding = Prepare(recipe);
    qsizetype bytes = 0;
    // The array is built anew in each iteration, so its allocation is part of the time; bytes
    // keeps the size from the last one.
    for (auto _ : state) {
        const QByteArray png = EncodePng(encoding.surface, encoding.params);
        bytes = png.size();
        benchmark::DoNotOptimize(png.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void QtWriter(benchmark::State& state, const PictureRecipe& recipe)
{
    const Encoding encoding = Prepare(recipe);
    // Turned into text once, outside the loop, so the time of Qt's writer does not include it.
    const QString parameters = QString::fromUtf8(QJsonDocument(encoding.params).toJson(QJsonDocument::Compact));
    qsizetype bytes = 0;
    for (auto _ : state) {
        // A fresh buffer for each iteration: the size read below is then that of one file, and
        // growing the buffer is timed too.
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QImageWriter writer(&png, "png");
        // Texts have to be set before write, which puts them into the file along with the image.
        writer.setText(QStringLiteral("Software"), QStringLiteral("Selvanto " SELVANTO_VERSION));
        writer.setText(QStringLiteral("Selvanto-Parameters"), parameters);
        if (!writer.write(encoding.image))
            state.SkipWithError(qPrintable(writer.errorString()));
        bytes = png.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The first pair holds the options, extra formula and intensify, and the number after it is the
// seed. Noon's seed is 12 hours in milliseconds: 12 * 3,600,000 = 43,200,000.
const PictureRecipe Seed1000{{false, false}, 1000, {}};
const PictureRecipe Seed1000ExtraIntensified{{true, true}, 1000, {}};
const PictureRecipe Noon{{false, false}, 43200000, {}};

} // namespace

// The second argument only names the run, the third is the recipe passed on. Both encoders run on
// a recipe one after the other, so their lines stand together in the report.
BENCHMARK_CAPTURE(Selvanto, Seed1000, Seed1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QtWriter, Seed1000, Seed1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Selvanto, Seed1000ExtraIntensified, Seed1000ExtraIntensified)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QtWriter, Seed1000ExtraIntensified, Seed1000ExtraIntensified)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Selvanto, Noon, Noon)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QtWriter, Noon, Noon)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
