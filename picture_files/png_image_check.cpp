#include "picture_files/png_image_check.h"

#include "picture_files/png_chunks.h"
#include "picture_files/png_image_data.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace picture_files {

namespace {

// All that libpng's callbacks touch. It must stay trivially destructible:
// libpng leaves a failing call by longjmp, past every frame in between.
struct Decoding
{
    const png_byte* bytes;
    std::size_t size;
    std::size_t at;
    png_bytep row;
    png_uint_32 width;
    png_uint_32 height;
    png_uint_32 expectedWidth;
    png_uint_32 expectedHeight;
    std::size_t imageBytes; // inflated, filter bytes included
    char complaint[200];
};

enum class Outcome { Decoded, Damaged, WrongSize, TooLarge, TooMuchData };

static_assert(std::is_trivially_destructible_v<Decoding>);

void Note(Decoding& decoding, const char* message)
{
    if (decoding.complaint[0] == 0)
        std::snprintf(decoding.complaint, sizeof decoding.complaint, "%s", message);
}

void ReadBytes(png_structp png, png_bytep out, std::size_t count)
{
    auto& decoding = *static_cast<Decoding*>(png_get_io_ptr(png));
    if (count > decoding.size - decoding.at)
        png_error(png, "the file ends early");
    std::memcpy(out, decoding.bytes + decoding.at, count);
    decoding.at += count;
}

[[noreturn]] void Complain(png_structp png, png_const_charp message)
{
    Note(*static_cast<Decoding*>(png_get_error_ptr(png)), message);
    png_longjmp(png, 1);
}

// A warning is a fault too: Selvanto's own files give none, and whatever
// libpng has to say about a file must end up in the one line about it.
void Warn(png_structp png, png_const_charp message)
{
    Note(*static_cast<Decoding*>(png_get_error_ptr(png)), message);
}

// What the header's rows take inflated: each row with its filter byte, for
// each of the seven passes of an interlaced image.
std::size_t ImageDataBytes(png_structp png, png_infop info)
{
    const auto rowBytes = [pixelBits = std::size_t{png_get_channels(png, info)} * png_get_bit_depth(png, info)](
                              std::size_t columns) { return (pixelBits * columns + 7) / 8; };
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE)
        return (rowBytes(width) + 1) * height;
    std::size_t bytes = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const std::size_t columns = PNG_PASS_COLS(width, pass);
        const std::size_t rows = PNG_PASS_ROWS(height, pass);
        if (columns > 0)
            bytes += (rowBytes(columns) + 1) * rows;
    }
    return bytes;
}

// Every libpng call that may fail, in a frame of its own that holds no
// object with a destructor, since a failure returns here by longjmp.
Outcome DecodeRows(png_structp png, png_infop info, Decoding& decoding)
{
    if (setjmp(png_jmpbuf(png)))
        return Outcome::Damaged;
    png_read_info(png, info);
    decoding.width = png_get_image_width(png, info);
    decoding.height = png_get_image_height(png, info);
    if (decoding.width != decoding.expectedWidth || decoding.height != decoding.expectedHeight)
        return Outcome::WrongSize;
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes > MaxPngPixelBytes / decoding.height)
        return Outcome::TooLarge;
    // libpng inflates all the data after the last row before it finds there
    // is too much of it: a small file could cost minutes.
    decoding.imageBytes = ImageDataBytes(png, info);
    if (ImageDataInflatesPast(QByteArrayView(decoding.bytes, static_cast<qsizetype>(decoding.size)), decoding.imageBytes))
        return Outcome::TooMuchData;
    decoding.row = static_cast<png_bytep>(png_malloc(png, rowBytes));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < decoding.height; ++y)
            png_read_row(png, decoding.row, nullptr);
    }
    png_read_end(png, nullptr);
    return decoding.complaint[0] == 0 ? Outcome::Decoded : Outcome::Damaged;
}

} // namespace

void CheckPngImage(const QByteArray& file, generator::PixelSize expected)
{
    Decoding decoding{reinterpret_cast<const png_byte*>(file.constData()),
                      static_cast<std::size_t>(file.size()),
                      0,
                      nullptr,
                      0,
                      0,
                      static_cast<png_uint_32>(expected.width),
                      static_cast<png_uint_32>(expected.height),
                      0,
                      {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, Complain, Warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw PngFault(QStringLiteral("cannot be read: libpng could not start"));
    }
    png_set_read_fn(png, &decoding, ReadBytes);
    // Only the image is wanted here; every ancillary chunk has been checked
    // already and is passed over unread.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_ERROR_QUIT);
    // A file damaged in a way libpng would let pass is damaged all the same.
    png_set_benign_errors(png, 0);

    const Outcome outcome = DecodeRows(png, info, decoding);
    png_free(png, decoding.row);
    png_destroy_read_struct(&png, &info, nullptr);
    if (outcome == Outcome::WrongSize)
        throw PngFault(QStringLiteral("does not hold the picture its parameters describe: its image is %1 x %2 pixels, "
                                      "the picture %3 x %4")
                           .arg(decoding.width)
                           .arg(decoding.height)
                           .arg(expected.width)
                           .arg(expected.height));
    if (outcome == Outcome::TooLarge)
        throw PngFault(QStringLiteral("is too large: its image of %1 x %2 pixels holds more than %3 MB")
                           .arg(decoding.width)
                           .arg(decoding.height)
                           .arg(MaxPngPixelBytes >> 20));
    if (outcome == Outcome::TooMuchData)
        throw PngFault(QStringLiteral("is damaged: its image data inflates to more than the %1 bytes that its %2 x %3 "
                                      "pixels take")
                           .arg(decoding.imageBytes)
                           .arg(decoding.width)
                           .arg(decoding.height));
    if (outcome == Outcome::Damaged)
        throw PngFault(QStringLiteral("is damaged: ") + QString::fromLatin1(decoding.complaint));
}

} // namespace picture_files
