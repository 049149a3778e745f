#include "picture_files/png_file.h"

#include "picture_files/picture_metadata.h"
#include "picture_files/whole_file.h"

#include <QJsonDocument>

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <new>
#include <stdexcept>
#include <vector>

using generator::PixelSize;
using generator::Surface;
using generator::TColor;

namespace picture_files {

namespace {

void AppendBytes(png_structp png, png_bytep data, std::size_t count)
{
    auto& encoded = *static_cast<std::vector<png_byte>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        encoded.insert(encoded.end(), data, data + count);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    // Outside the try block: png_error leaves by longjmp.
    if (!grown)
        png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

[[noreturn]] void Abandon(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The usual screen density, 96 dots per inch, the same in every file
// whichever program writes it.
constexpr png_uint_32 DotsPerMeter = 3780;

// One row of the surface as 8-bit RGB; TColor keeps red in its low byte.
void RgbRow(const Surface& surface, int y, png_bytep row)
{
    const TColor* pixel = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x, ++pixel) {
        *row++ = static_cast<png_byte>(*pixel);
        *row++ = static_cast<png_byte>(*pixel >> 8);
        *row++ = static_cast<png_byte>(*pixel >> 16);
    }
}

// Where the surface stands in the image: all of it, or centred in a
// wallpaper.
struct ImageLayout
{
    PixelSize image;
    int left = 0;
    int top = 0;
};

ImageLayout LayoutOf(const Surface& surface, std::optional<PixelSize> wallpaper)
{
    if (!wallpaper)
        return {{surface.Width(), surface.Height()}};
    return {*wallpaper, (wallpaper->width - surface.Width()) / 2, (wallpaper->height - surface.Height()) / 2};
}

// Every libpng call that may fail, in a frame of its own that holds no
// object with a destructor, since a failure returns here by longjmp. The row
// is the image's width and black.
bool EncodeRows(png_structp png, png_infop info, const Surface& surface, ImageLayout layout, png_bytep row, png_textp texts,
                int textCount)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.image.width), static_cast<png_uint_32>(layout.image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, DotsPerMeter, DotsPerMeter, PNG_RESOLUTION_METER);
    png_set_text(png, info, texts, textCount);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    // The black margins of the row stay as they are; only the surface's
    // part is written, and only on its rows.
    const png_bytep black = row + std::size_t{3} * static_cast<std::size_t>(layout.image.width);
    for (int y = 0; y < layout.image.height; ++y) {
        const int surfaceRow = y - layout.top;
        const bool onSurface = surfaceRow >= 0 && surfaceRow < surface.Height();
        if (onSurface)
            RgbRow(surface, surfaceRow, row + std::size_t{3} * static_cast<std::size_t>(layout.left));
        png_write_row(png, onSurface ? row : black);
    }
    png_write_end(png, info);
    return true;
}

png_text Text(const char* keyword, QByteArray& text)
{
    png_text chunk{};
    chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    chunk.key = const_cast<char*>(keyword);
    chunk.text = text.data();
    chunk.text_length = static_cast<std::size_t>(text.size());
    return chunk;
}

} // namespace

QByteArray EncodePng(const Surface& surface, const QJsonObject& params, std::optional<PixelSize> wallpaper)
{
    const ImageLayout layout = LayoutOf(surface, wallpaper);
    // One row with the surface on it, and one all black after it.
    std::vector<png_byte> row(static_cast<std::size_t>(layout.image.width) * 3 * 2);
    QByteArray software = SoftwareText().toLatin1();
    QByteArray parameters = QJsonDocument(params).toJson(QJsonDocument::Compact);
    png_text texts[] = {Text(SoftwareKeyword, software), Text(ParametersKeyword, parameters)};
    std::vector<png_byte> encoded;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Abandon, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &encoded, AppendBytes, FlushNothing);
        written = EncodeRows(png, info, surface, layout, row.data(), texts, static_cast<int>(std::size(texts)));
    }
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::runtime_error("out of memory for the PNG encoding");
    return QByteArray(reinterpret_cast<const char*>(encoded.data()), static_cast<qsizetype>(encoded.size()));
}

void WritePngFile(const Surface& surface, const QString& fileName, const QJsonObject& params, std::optional<PixelSize> wallpaper)
{
    // Encoded in memory first, so that only the file's own write can fail
    // half way and whole_file can leave nothing behind.
    QByteArray encoded;
    try {
        encoded = EncodePng(surface, params, wallpaper);
    } catch (const std::runtime_error& error) {
        FailToWrite(fileName, QString::fromUtf8(error.what()));
    }
    QSaveFile file(fileName);
    OpenWholeFile(file);
    WriteToWholeFile(file, encoded);
    CommitWholeFile(file);
}

} // namespace picture_files
