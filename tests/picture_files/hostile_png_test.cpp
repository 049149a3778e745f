/*
 * Gives ReadPictureRecipe broken, oversized and misleading files and checks that each is refused
 * with the expected one-line message, within bounds on memory and time. RealPicture supplies one
 * good PNG, and the table's functions alter it, mostly through Png, which splits a file into
 * chunks and writes them back with fresh lengths and CRCs. ReadMeasured reads the good file and
 * then the altered one, each in a forked child. A second table covers names that lead to no
 * regular file or are not UTF-8, and one test calls CheckPngImage directly on interlaced pictures.
 */
#include "picture/picture.h"
#include "picture_files/picture_metadata.h"
#include "picture_files/picture_params.h"
#include "picture_files/png_chunks.h"
#include "picture_files/png_file.h"
#include "picture_files/png_image_check.h"
#include "tests/support/case_name.h"
#include "tests/support/files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using picture::PictureRecipe;
using picture::RenderPicture;
using picture::RenderedPicture;
using picture_files::CheckPngImage;
using picture_files::EncodePng;
using picture_files::PictureFileError;
using picture_files::PictureParams;
using picture_files::PngFault;
using picture_files::ReadPictureRecipe;

namespace {

// What reading a hostile file may take beyond reading a good one:
// far below the hundreds of megabytes a lying or exploding chunk costs a
// reader without limits, above the 16 MB a file up to the size limit takes.
constexpr long MaxExtraKilobytes = 48 * 1024;
// And the time it may take: a reader that inflates all it is given spends
// most of a minute on a deflate bomb at the file size limit.
constexpr double MaxSeconds = 2.0;

// One reading of a picture file, in a child process of this one, so that its
// peak memory is its own to measure.
struct MeasuredRead
{
    bool refused = false;
    QString message; // PictureFileError's
    // Stays at -1 when the pipe, the fork or the child failed; the tests assert that it is
    // positive before they look at the rest.
    long peakKilobytes = -1;
    double seconds = -1;
};

// The child reports through a pipe: 'R' and the message for a refused file,
// 'A' for an accepted one. Its peak resident memory, from wait4, starts at
// what this process held when it forked, which is why a hostile file is
// measured against a good one read the same way just before.
MeasuredRead ReadMeasured(const QString& fileName)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Stands unless an exception replaces it. Any exception but PictureFileError becomes 'E',
        // which counts as not refused, so a hostile case fails on it.
        QByteArray report("A");
        try {
            ReadPictureRecipe(fileName);
        } catch (const PictureFileError& error) {
            report = "R" + error.Message().toUtf8();
        } catch (...) {
            report = "E";
        }
        // write may take fewer bytes than it is given, so the rest is offered again.
        for (qsizetype written = 0; written < report.size();) {
            const ssize_t now = write(channel[1], report.constData() + written, static_cast<std::size_t>(report.size() - written));
            if (now <= 0)
                break;
            written += now;
        }
        // Ends the child without running exit handlers or static destructors and without flushing
        // buffers copied from the parent; leaving by return would let a second copy of the test
        // program carry on.
        _exit(0);
    }
    // The parent has to close its writing end, or the read loop below would never see the end of
    // the pipe, even after the child has exited.
    close(channel[1]);
    MeasuredRead measured;
    if (child < 0) {
        close(channel[0]);
        return measured;
    }
    QByteArray report;
    char buffer[4096];
    // Read to the end before waiting: a child whose report did not fit the pipe's buffer would
    // block in write while the parent waited for its exit.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    close(channel[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child; getrusage for children would give the largest of
    // all those waited for so far. A child that was killed or ended with another code leaves the
    // numbers at -1.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return measured;
    measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measured.peakKilobytes = usage.ru_maxrss;
    measured.refused = report.startsWith('R');
    measured.message = QString::fromUtf8(report.mid(1));
    return measured;
}

// Builds a PNG chunk: big-endian length, four-byte type, data, CRC. The length counts the data
// alone, and the CRC covers type and data but not the length. A chunk with 13 bytes of data thus
// takes 13 + 12 = 25 bytes.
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

// A PNG as its chunks, to be taken apart and put together again.
struct Png
{
    struct Part
    {
        QByteArray type;
        QByteArray data;
        qsizetype offset; // of the chunk's length field in the file
    };
    std::vector<Part> parts;

    explicit Png(const QByteArray& file)
    {
        // The chunks start after the 8-byte signature, and each takes 12 bytes beyond its data: an
        // IHDR of 13 bytes at offset 8 puts the next chunk at 33. The CRCs are passed over without
        // a check.
        for (qsizetype at = 8; at + 12 <= file.size();) {
            const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(file.constData() + at));
            parts.push_back({file.mid(at + 4, 4), file.mid(at + 8, length), at});
            at += 12 + length;
        }
    }

    // The reference points into this Png, so a caller using a temporary has to take what it needs
    // within the same expression, as IdatOffset does.
    const Part& First(const char* type) const
    {
        for (const Part& part : parts) {
            if (part.type == type)
                return part;
        }
        throw std::logic_error(std::string("no chunk ") + type);
    }

    // Lengths and CRCs are computed afresh, and the stored offsets are ignored. A case can
    // therefore change a part's data and still get well-formed chunks, which leaves the changed
    // content as the thing to refuse.
    QByteArray Bytes() const
    {
        QByteArray file("\x89PNG\r\n\x1a\n", 8);
        for (const Part& part : parts)
            file += Chunk(part.type.constData(), part.data);
        return file;
    }

    // The file with a new chunk right after IHDR.
    QByteArray WithAfterHeader(const QByteArray& chunk) const
    {
        QByteArray file = Bytes();
        // 8 bytes of signature and 12 + 13 for IHDR: the new chunk goes in at offset 33, byte for
        // byte, so its length or CRC may be wrong on purpose.
        return file.insert(8 + 12 + First("IHDR").data.size(), chunk);
    }
};

// A zlib stream of `size` spaces, made a megabyte at a time.
QByteArray DeflatedSpaces(qsizetype size)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray spaces(1 << 20, ' ');
    QByteArray out;
    QByteArray buffer(1 << 16, '\0');
    // Each round feeds up to a megabyte, and the round that takes what is left also finishes the
    // stream. A size that is an exact multiple ends with a full megabyte, and a size of 0 still
    // gets its finishing call.
    for (qsizetype left = size; left >= 0; left -= spaces.size()) {
        const bool last = left <= spaces.size();
        stream.next_in = reinterpret_cast<Bytef*>(spaces.data());
        stream.avail_in = static_cast<uInt>(last ? left : spaces.size());
        // A full output buffer means that deflate may have more to give; only when room is left
        // has it taken all the input.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer.constData(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        if (last)
            break;
    }
    deflateEnd(&stream);
    return out;
}

// Deflates all of input, ending on the flush asked for.
QByteArray Deflated(z_stream& stream, const QByteArray& input, int flush)
{
    QByteArray out;
    QByteArray buffer(1 << 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = static_cast<uInt>(input.size());
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        deflate(&stream, flush);
        out.append(buffer.constData(), buffer.size() - stream.avail_out);
    } while (stream.avail_out == 0);
    return out;
}

// A zlib stream of about `size` bytes that inflates to a thousand times as
// many zeros: a block of zeros deflated once and repeated, each block ending
// on a full flush, which makes it stand alone.
QByteArray DeflateBomb(qsizetype size)
{
    const QByteArray zeros(64 << 20, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // The first output also holds the zlib header, so it can appear only once; the second is the
    // same 64 MB of zeros without a header and is the piece to repeat. The tail holds the closing
    // block and the Adler-32 checksum.
    const QByteArray head = Deflated(stream, zeros, Z_FULL_FLUSH);
    const QByteArray block = Deflated(stream, zeros, Z_FULL_FLUSH);
    QByteArray tail = Deflated(stream, QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    const auto blocks = std::max<qsizetype>(1, (size - head.size() - tail.size()) / block.size());
    const uLong zerosSum = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(zeros.constData()),
                                   static_cast<uInt>(zeros.size()));
    // The checksum that deflate wrote covers two rounds of zeros, but the stream now holds blocks
    // + 1. Starting from the head's sum, the loop adds one block at a time without going over the
    // zeros again, and the result replaces the last four bytes. The stream is then valid, and only
    // its inflated size is left to refuse.
    uLong sum = zerosSum;
    for (qsizetype i = 0; i < blocks; ++i)
        sum = adler32_combine(sum, zerosSum, zeros.size());
    qToBigEndian<quint32>(static_cast<quint32>(sum), tail.data() + tail.size() - 4);
    return head + block.repeated(blocks) + tail;
}

QByteArray DeflatedAtOnce(const QByteArray& input)
{
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    QByteArray out = Deflated(stream, input, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// The file's image data, joined and inflated.
QByteArray InflatedImageData(const QByteArray& file)
{
    QByteArray joined;
    for (const Png::Part& part : Png(file).parts) {
        if (part.type == "IDAT")
            joined += part.data;
    }
    // uncompress takes the room available in size and returns the number of bytes written there.
    // 128 MB is far more than the 1287550 bytes of the real picture: 550 rows of one filter byte
    // and 780 * 3 colour bytes.
    QByteArray out(1 << 27, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(joined.constData()),
               static_cast<uLong>(joined.size()));
    return out.first(static_cast<qsizetype>(size));
}

// The file with its image data replaced by the zlib stream, in IDAT chunks
// of 64 KB, as writers split it.
QByteArray WithImageData(const QByteArray& file, const QByteArray& stream)
{
    Png png(file);
    // The old IDAT chunks go first, since erasing later would invalidate the iterator to IEND. The
    // new ones are inserted together right before IEND, as PNG wants its image data chunks
    // consecutive. Their offset of 0 is not used by Bytes.
    std::erase_if(png.parts, [](const Png::Part& part) { return part.type == "IDAT"; });
    std::vector<Png::Part> chunks;
    for (qsizetype at = 0; at < stream.size(); at += 1 << 16)
        chunks.push_back({"IDAT", stream.mid(at, 1 << 16), 0});
    const auto end = std::ranges::find_if(png.parts, [](const Png::Part& part) { return part.type == "IEND"; });
    png.parts.insert(end, chunks.begin(), chunks.end());
    return png.Bytes();
}

// The keyword is 19 characters and a zero byte; the explicit 20 keeps that zero. What follows
// depends on the type: for tEXt the text itself, for zTXt a method byte and the compressed text.
QByteArray ParametersChunk(const char* type, const QByteArray& afterKeyword)
{
    return Chunk(type, QByteArray("Selvanto-Parameters\0", 20) + afterKeyword);
}

QByteArray FlipByte(QByteArray file, qsizetype at)
{
    // One changed bit in a chunk's data is certain to fail its CRC-32, which stays as stored.
    file[at] = static_cast<char>(file[at] ^ 0x40);
    return file;
}

// A picture as both programs write it, made once for every case.
const QByteArray& RealPicture()
{
    static const QByteArray picture = [] {
        const PictureRecipe recipe{{false, false}, 1000, {}};
        const RenderedPicture drawn = RenderPicture(recipe);
        return EncodePng(drawn.surface, PictureParams(recipe, drawn));
    }();
    return picture;
}

// Writes the bytes into the folder under the name.
bool WriteFile(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

struct HostileFile
{
    const char* name;
    std::function<QByteArray(const QByteArray& real)> make;
    const char* reason; // what follows "'bad' " in the message
};

class HostilePng : public ::testing::TestWithParam<HostileFile> {};

// Refused with the fault named in one line, the file left as it was, and
// little memory and time taken beyond reading a good picture file.
TEST_P(HostilePng, RefusedInOneLineWithBoundedMemoryAndTime)
{
    const QByteArray real = RealPicture();
    ASSERT_FALSE(real.isEmpty());
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString good = scratch.filePath(QStringLiteral("good.png"));
    const QString bad = scratch.filePath(QStringLiteral("bad"));
    ASSERT_TRUE(WriteFile(good, real));
    ASSERT_TRUE(WriteFile(bad, GetParam().make(real)));

    const MeasuredRead goodRead = ReadMeasured(good);
    ASSERT_GT(goodRead.peakKilobytes, 0);
    ASSERT_FALSE(goodRead.refused) << qPrintable(goodRead.message);
    const MeasuredRead read = ReadMeasured(bad);
    ASSERT_GT(read.peakKilobytes, 0) << "the reading child failed";
    EXPECT_TRUE(read.refused);
    // Compares only the start, so a reason in the table may stop before details such as the byte
    // counts of a cut chunk.
    EXPECT_TRUE(read.message.startsWith(QStringLiteral("'%1' %2").arg(bad, QString::fromUtf8(GetParam().reason))))
        << qPrintable(read.message);
    EXPECT_FALSE(read.message.contains(QLatin1Char('\n'))) << qPrintable(read.message);
    EXPECT_EQ(FolderEntries(scratch.path()), (QStringList{QStringLiteral("bad"), QStringLiteral("good.png")}));
    EXPECT_LT(read.peakKilobytes, goodRead.peakKilobytes + MaxExtraKilobytes);
    EXPECT_LT(read.seconds, MaxSeconds);
}

// The size of RealPicture, seed 1000 at scale 1.
constexpr generator::PixelSize RealSize{780, 550};

// The picture stored interlaced, its seven passes unfiltered like its rows.
QByteArray Interlaced(const QByteArray& real, const QByteArray& extra)
{
    struct Pass
    {
        int left, top, across, down;
    };
    // First column and row, then the steps across and down, of the seven Adam7 passes. The second,
    // {4, 0, 8, 8}, takes columns 4, 12, 20 and so on from rows 0, 8, 16 and so on.
    constexpr Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    Png png(real);
    const int width = qFromBigEndian<qint32>(png.parts[0].data.constData());
    const int height = qFromBigEndian<qint32>(png.parts[0].data.constData() + 4);
    // Byte 12 of the IHDR data is the interlace method; 1 means Adam7.
    png.parts[0].data[12] = 1;
    const QByteArray rows = InflatedImageData(real);
    const qsizetype rowBytes = 1 + 3 * qsizetype{width};
    QByteArray data;
    for (const Pass& pass : passes) {
        // A pass that gets no columns in a narrow picture has no rows either, not even their
        // filter bytes.
        for (int y = pass.top; y < height && pass.left < width; y += pass.down) {
            // Each row of a pass begins with its own filter byte, 0 for none. The pixels can be
            // copied as they are because the stored rows are unfiltered; with a filter the bytes
            // would be differences, not colours.
            data += '\0';
            for (int x = pass.left; x < width; x += pass.across)
                data += rows.mid(y * rowBytes + 1 + 3 * x, 3);
        }
    }
    return WithImageData(png.Bytes(), DeflatedAtOnce(data + extra));
}

// The image data an interlaced picture takes is counted pass by pass: the
// whole of it is read, and a byte more is too much.
TEST(PngImageData, InterlacedPictureIsCountedPassByPass)
{
    const QByteArray real = RealPicture();
    ASSERT_FALSE(real.isEmpty());
    // The seven passes of a 780 x 550 picture make 1032 rows instead of 550, so its data takes
    // 1287000 + 1032 = 1288032 bytes. A limit counted for plain rows, 1287550, would refuse this
    // good file.
    EXPECT_NO_THROW(CheckPngImage(Interlaced(real, QByteArray()), RealSize));
    try {
        CheckPngImage(Interlaced(real, QByteArray(1, '\0')), RealSize);
        ADD_FAILURE() << "a byte too many was read";
    } catch (const PngFault& fault) {
        EXPECT_TRUE(fault.Reason().startsWith(QStringLiteral("is damaged: its image data inflates to more than")))
            << qPrintable(fault.Reason());
    }
}

qsizetype IdatOffset(const QByteArray& real)
{
    return Png(real).First("IDAT").offset;
}

// Offsets follow the file's layout: 8 bytes of signature, then for each chunk 4 of length and 4 of
// type before the data. A file cut at 20 bytes thus keeps 4 of IHDR's 13. IEND takes 12 bytes, so
// dropping the last 8 leaves half a chunk header and dropping 12 leaves none.
INSTANTIATE_TEST_SUITE_P(
    PictureFile, HostilePng,
    ::testing::Values(
        HostileFile{"Empty", [](const QByteArray&) { return QByteArray(); }, "is not a PNG file: it is empty"},
        HostileFile{"NotAPng", [](const QByteArray&) { return QByteArray("GIF89a\x01\x00\x01\x00", 10); },
                    "is not a PNG file"},
        HostileFile{"CutInTheSignature", [](const QByteArray& real) { return real.first(5); }, "is not a PNG file"},
        HostileFile{"ChunkLengthLie",
                    [](const QByteArray& real) {
                        QByteArray lie = ParametersChunk("zTXt", QByteArray(1, '\0') + DeflatedSpaces(1000));
                        // 0x7ffffff0 is the 2147483632 of the message. Since the CRC does not
                        // cover the length, this field is the chunk's one fault.
                        qToBigEndian<quint32>(0x7ffffff0, lie.data());
                        return Png(real).WithAfterHeader(lie);
                    },
                    "is truncated: chunk zTXt claims 2147483632 bytes, but the file ends"},
        HostileFile{"TextBomb",
                    [](const QByteArray& real) {
                        // 100 MB of spaces shrink to a small chunk; the zero byte before them is
                        // the compression method.
                        return Png(real).WithAfterHeader(
                            ParametersChunk("zTXt", QByteArray(1, '\0') + DeflatedSpaces(100 << 20)));
                    },
                    "has a Selvanto-Parameters text chunk that inflates to more than 65536 bytes"},
        HostileFile{"InternationalTextBomb",
                    [](const QByteArray& real) {
                        // The four bytes are the compression flag 1, method 0, and the zero bytes
                        // that end an empty language tag and an empty translated keyword.
                        return Png(real).WithAfterHeader(
                            ParametersChunk("iTXt", QByteArray("\x01\x00\x00\x00", 4) + DeflatedSpaces(100 << 20)));
                    },
                    "has a Selvanto-Parameters text chunk that inflates to more than 65536 bytes"},
        HostileFile{"LongText",
                    [](const QByteArray& real) {
                        return Png(real).WithAfterHeader(ParametersChunk("tEXt", QByteArray(70000, ' ')));
                    },
                    "has a Selvanto-Parameters text chunk of 70000 bytes, more than 65536"},
        HostileFile{"BadCrcInIhdr", [](const QByteArray& real) { return FlipByte(real, 8 + 8 + 2); },
                    "is damaged: bad CRC in chunk IHDR"},
        HostileFile{"BadCrcInIdat", [](const QByteArray& real) { return FlipByte(real, IdatOffset(real) + 8 + 100); },
                    "is damaged: bad CRC in chunk IDAT"},
        HostileFile{"BadCrcInText",
                    [](const QByteArray& real) {
                        qsizetype at = -1;
                        for (const Png::Part& part : Png(real).parts) {
                            if (part.type == "tEXt" && part.data.startsWith("Selvanto-Parameters"))
                                at = part.offset;
                        }
                        // 8 skips the length and type; 30 goes past the 20 bytes of keyword and
                        // zero, so the damage is in the text and the chunk can still be recognised
                        // as the parameters.
                        return FlipByte(real, at + 8 + 30);
                    },
                    "is damaged: bad CRC in chunk tEXt"},
        HostileFile{"CutInTheHeader", [](const QByteArray& real) { return real.first(20); },
                    "is truncated: chunk IHDR claims 13 bytes, but the file ends 4 bytes later"},
        HostileFile{"CutInTheImage", [](const QByteArray& real) { return real.first(IdatOffset(real) + 1000); },
                    "is truncated: chunk IDAT claims"},
        HostileFile{"CutInAChunkHeader", [](const QByteArray& real) { return real.first(real.size() - 8); },
                    "is truncated: it ends inside the chunk header after chunk IDAT"},
        HostileFile{"CutBeforeTheEnd", [](const QByteArray& real) { return real.first(real.size() - 12); },
                    "is truncated: it ends after chunk IDAT, with no IEND chunk"},
        HostileFile{"FirstChunkNotTheHeader",
                    [](const QByteArray& real) {
                        Png png(real);
                        std::swap(png.parts[0], png.parts[1]);
                        return png.Bytes();
                    },
                    "is damaged: its first chunk is pHYs, not IHDR"},
        HostileFile{"ParametersTwice",
                    [](const QByteArray& real) {
                        Png png(real);
                        for (const Png::Part& part : Png(real).parts) {
                            if (part.data.startsWith("Selvanto-Parameters"))
                                return png.WithAfterHeader(Chunk(part.type.constData(), part.data));
                        }
                        // Without a parameters chunk to double, the empty file draws another
                        // message and the case fails.
                        return QByteArray();
                    },
                    "is damaged: it holds Selvanto-Parameters twice"},
        HostileFile{"ImageDataThatDoesNotInflate",
                    [](const QByteArray& real) {
                        Png png(real);
                        for (Png::Part& part : png.parts) {
                            if (part.type == "IDAT") {
                                // Bytes 0 and 1 are the zlib header, left whole so that the fault
                                // shows up in the deflate data. Bytes computes a fresh CRC, so the
                                // CRC check passes and inflating is what has to fail.
                                part.data[2] = static_cast<char>(part.data[2] ^ 0xff);
                                part.data[3] = static_cast<char>(part.data[3] ^ 0x55);
                                break;
                            }
                        }
                        return png.Bytes();
                    },
                    "is damaged: IDAT: invalid distance too far back"},
        HostileFile{"ImageDataBomb",
                    [](const QByteArray& real) { return WithImageData(real, DeflateBomb(15 << 20)); },
                    "is damaged: its image data inflates to more than the 1287550 bytes that its 780 x 550 pixels "
                    "take"},
        HostileFile{"ImageDataOneByteTooLong",
                    [](const QByteArray& real) {
                        return WithImageData(real, DeflatedAtOnce(InflatedImageData(real) + QByteArray(1, '\0')));
                    },
                    "is damaged: its image data inflates to more than the 1287550 bytes that its 780 x 550 pixels "
                    "take"},
        HostileFile{"ImageDataOneByteShort",
                    [](const QByteArray& real) { return WithImageData(real, DeflatedAtOnce(InflatedImageData(real).chopped(1))); },
                    "is damaged: "},
        HostileFile{"HeaderClaimsAHugeImage",
                    [](const QByteArray& real) {
                        Png png(real);
                        // The first eight bytes of IHDR's data are width and height. The image
                        // data no longer fits them either, but the message expected is the one
                        // about the size the parameters give.
                        qToBigEndian<quint32>(60000, png.parts[0].data.data());
                        qToBigEndian<quint32>(60000, png.parts[0].data.data() + 4);
                        return png.Bytes();
                    },
                    "does not hold the picture its parameters describe: its image is 60000 x 60000 pixels, the picture 780 x 550"},
        HostileFile{"HeaderClaimsAColumnMoreThanTheLargestPicture",
                    [](const QByteArray& real) {
                        Png png(real);
                        // 6240 x 4400 is the real picture at scale 8, 780 * 8 by 550 * 8; this is
                        // one column more.
                        qToBigEndian<quint32>(6241, png.parts[0].data.data());
                        qToBigEndian<quint32>(4400, png.parts[0].data.data() + 4);
                        return png.Bytes();
                    },
                    "does not hold the picture its parameters describe: its image is 6241 x 4400 pixels, the picture 780 x 550"},
        HostileFile{"HeaderClaimsTheLargestPictureOverTooLittleData",
                    [](const QByteArray& real) {
                        Png png(real);
                        qToBigEndian<quint32>(6240, png.parts[0].data.data());
                        qToBigEndian<quint32>(4400, png.parts[0].data.data() + 4);
                        return png.Bytes();
                    },
                    "does not hold the picture its parameters describe: its image is 6240 x 4400 pixels, the picture "
                    "780 x 550"},
        HostileFile{"HeaderClaimsAColumnMoreThanItsPicture",
                    [](const QByteArray& real) {
                        Png png(real);
                        qToBigEndian<quint32>(781, png.parts[0].data.data());
                        return png.Bytes();
                    },
                    "does not hold the picture its parameters describe: its image is 781 x 550 pixels, the picture "
                    "780 x 550"},
        // A 1-bit interlaced image of zeros inflates to very little per
        // pixel: 76 KB of file for a million columns, which a reader that
        // decodes before it compares sizes spends over a second on.
        HostileFile{"TinyFileOfAHugeInterlacedImage",
                    [](const QByteArray& real) {
                        Png png(real);
                        qToBigEndian<quint32>(1000000, png.parts[0].data.data());
                        qToBigEndian<quint32>(624, png.parts[0].data.data() + 4);
                        // Bit depth 1, colour type 0 for greyscale and interlace method 1. A full
                        // row then takes 125000 bytes, and the data below holds twice the 78000000
                        // bytes of pixels plus room for the filter bytes, so too little data
                        // cannot be the reason for refusing it.
                        png.parts[0].data[8] = 1;
                        png.parts[0].data[9] = 0;
                        png.parts[0].data[12] = 1;
                        const qsizetype rows = 624 * 2 * 7;
                        return WithImageData(png.Bytes(), DeflatedAtOnce(QByteArray(rows + 1000000 * 624 / 8 * 2, '\0')));
                    },
                    "does not hold the picture its parameters describe: its image is 1000000 x 624 pixels, the picture "
                    "780 x 550"},
        HostileFile{"LargerThanAnyPicture", [](const QByteArray& real) { return real + QByteArray(17 << 20, '\0'); },
                    "is larger than 16 MB, too large to be a picture Selvanto wrote"},
        HostileFile{"ForeignPng",
                    [](const QByteArray& real) {
                        Png png(real);
                        std::erase_if(png.parts,
                                      [](const Png::Part& part) { return part.data.startsWith("Selvanto-Parameters"); });
                        return png.Bytes();
                    },
                    "holds no picture parameters: it was not written by Selvanto"}),
    CaseName());

// What stands under a picture's name instead of a picture, or a name that
// is not the user's bytes; each is made in the folder and returns the name
// to read and the message expected.
struct SpecialPicture
{
    const char* name;
    std::function<std::pair<QString, QString>(const QString& folder)> make;
};

class SpecialPictureFile : public ::testing::TestWithParam<SpecialPicture> {};

// Refused at once, in one line, and never by reading another file.
TEST_P(SpecialPictureFile, IsRefusedWithoutBlockingOrReadingAnother)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const auto [fileName, expected] = GetParam().make(scratch.path());
    const MeasuredRead read = ReadMeasured(fileName);
    ASSERT_GT(read.peakKilobytes, 0) << "the reading child failed";
    EXPECT_TRUE(read.refused);
    EXPECT_EQ(read.message, expected);
    EXPECT_LT(read.seconds, MaxSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    PictureFile, SpecialPictureFile,
    ::testing::Values(
        SpecialPicture{"Fifo",
                       [](const QString& folder) {
                           const QString name = folder + QStringLiteral("/fifo.png");
                           // Opening a FIFO to read normally waits until a writer opens it. None
                           // does here, so a reader that opened it that way would hang, and the
                           // parent with it.
                           EXPECT_EQ(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
                           return std::pair(name, QStringLiteral("cannot read '%1': it is a FIFO, not a regular file").arg(name));
                       }},
        SpecialPicture{"Folder",
                       [](const QString& folder) {
                           const QString name = folder + QStringLiteral("/folder.png");
                           EXPECT_TRUE(QDir(folder).mkdir(QStringLiteral("folder.png")));
                           return std::pair(name, QStringLiteral("cannot read '%1': it is a folder, not a regular file").arg(name));
                       }},
        // The name's byte 0xfe comes back from Qt's text as U+FFFD, whose
        // bytes name the other picture beside it.
        SpecialPicture{"NameNotUtf8",
                       [](const QString& folder) {
                           const QByteArray bytes = QFile::encodeName(folder) + "/\xfe.png";
                           // Only the picture under the replaced name is written, and it is a good
                           // one. A reader that took the name as Qt gives it would succeed with a
                           // picture the user had not named, so only a refusal passes.
                           EXPECT_TRUE(WriteFile(QFile::decodeName(bytes), RealPicture()));
                           const QString name = QFile::decodeName(bytes);
                           EXPECT_TRUE(QFile::exists(name));
                           return std::pair(name, QStringLiteral("cannot read '%1': its name is not UTF-8, and only names "
                                                                 "in UTF-8 are read and written")
                                                      .arg(name));
                       }}),
    CaseName());

} // namespace
