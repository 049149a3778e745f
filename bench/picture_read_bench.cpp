// Reading a picture file as both programs do before drawing it again: the
// largest picture as written, the same image with every row Paeth-filtered
// (the costliest row filter to undo), and a 76 KB file whose header claims
// a 1-bit interlaced image of 1,000,000 x 624 pixels over a small picture's
// parameters.

#include "picture/picture.h"
#include "picture_files/picture_metadata.h"
#include "picture_files/picture_params.h"
#include "picture_files/png_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <zlib.h>

using picture::PictureRecipe;
using picture::RenderedPicture;
using picture::RenderPicture;
using picture_files::EncodePng;
using picture_files::PictureFileError;
using picture_files::PictureParams;
using picture_files::ReadPictureRecipe;

namespace {

// Seed 1000 with both options off, at the given scale, encoded with its parameters, so that a
// reader finds in the file what it needs to draw the picture again.
QByteArray Picture(int scale)
{
    PictureRecipe recipe{{false, false}, 1000, {}};
    recipe.options.scale = generator::PictureScale::Whole(scale);
    const RenderedPicture drawn = RenderPicture(recipe);
    return EncodePng(drawn.surface, PictureParams(recipe, drawn));
}

// A PNG chunk is a big-endian length, a four-letter type, the data and a CRC. The length counts
// the data alone, while the CRC covers type and data, hence the mid(4) that skips the length. A
// 13-byte header thus gives a chunk of 25 bytes.
QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
    chunk += QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    const QByteArray covered = chunk.mid(4);
    qToBigEndian<quint32>(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(covered.constData()),
                                                     static_cast<uInt>(covered.size()))),
                          crc.data());
    return chunk + crc;
}

// The file with another header and image data, every other chunk kept.
QByteArray WithImage(const QByteArray& file, const QByteArray& header, const QByteArray& rows)
{
    // compressBound gives the most room the rows can need. size goes in as that capacity and comes
    // back as the length used, to which the array is then cut.
    QByteArray compressed(static_cast<qsizetype>(compressBound(static_cast<uLong>(rows.size()))), '\0');
    uLongf size = static_cast<uLongf>(compressed.size());
    compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(rows.constData()),
              static_cast<uLong>(rows.size()), 9);
    compressed.resize(static_cast<qsizetype>(size));
    QByteArray out = file.first(8) + Chunk("IHDR", header);
    // The walk starts behind the 8-byte signature. Each chunk takes 12 bytes besides its data, for
    // length, type and CRC, so the file must be well formed for the steps to land on chunk starts.
    for (qsizetype at = 8; at < file.size();) {
        const auto length = qFromBigEndian<quint32>(file.constData() + at);
        const QByteArray type = file.mid(at + 4, 4);
        // The new image data goes in just before the end chunk, in pieces of at most 65536 bytes:
        // 150,000 bytes become two full pieces and one of 18,928.
        if (type == "IEND") {
            for (qsizetype piece = 0; piece < compressed.size(); piece += 1 << 16)
                out += Chunk("IDAT", compressed.mid(piece, 1 << 16));
        }
        if (type != "IHDR" && type != "IDAT")
            out += file.mid(at, 12 + length);
        at += 12 + length;
    }
    return out;
}

// Bytes 10 and 11, the compression and filter methods, stay 0, the only value PNG defines for
// them.
QByteArray Header(quint32 width, quint32 height, char depth, char colour, char interlace)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = depth;
    header[9] = colour;
    header[12] = interlace;
    return header;
}

void Read(benchmark::State& state, const QByteArray& file)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("picture.png"));
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        state.SkipWithError("cannot write the file");
    // Closing flushes the file, so that the timed reads find all of its bytes.
    out.close();
    for (auto _ : state) {
        // A file that is refused still counts: the time up to the exception is part of the
        // measurement.
        try {
            benchmark::DoNotOptimize(ReadPictureRecipe(name));
        } catch (const PictureFileError&) {
        }
    }
    state.counters["file KB"] = static_cast<double>(file.size()) / 1024;
}

void LargestPicture(benchmark::State& state)
{
    Read(state, Picture(8));
}

void LargestPictureEveryRowPaeth(benchmark::State& state)
{
    // Filter type 4 is Paeth, followed by 6240 pixels of three bytes. With 4400 rows of 18,721
    // bytes that makes 82,372,400 bytes to unfilter.
    const QByteArray row = QByteArray(1, '\4') + QByteArray(6240 * 3, '\0');
    Read(state, WithImage(Picture(8), Header(6240, 4400, 8, 2, 0), row.repeated(4400)));
}

void TinyFileOfAHugeImage(benchmark::State& state)
{
    // Each of the seven passes' rows: a filter byte and its bits, all zero.
    constexpr int passes[][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    // Rows and row bits are rounded up for each pass. The first pass has 78 rows of 125,000
    // pixels, each 15,625 bytes and a filter byte, so 1,218,828 bytes; all seven come to
    // 78,001,170.
    qsizetype bytes = 0;
    for (const auto& [left, top, across, down] : passes)
        bytes += qsizetype{(624 - top + down - 1) / down} * (1 + ((1000000 - left + across - 1) / across + 7) / 8);
    const QByteArray rows(bytes, '\0');
    Read(state, WithImage(Picture(1), Header(1000000, 624, 1, 0, 1), rows));
}

} // namespace

BENCHMARK(LargestPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(LargestPictureEveryRowPaeth)->Unit(benchmark::kMillisecond);
BENCHMARK(TinyFileOfAHugeImage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
