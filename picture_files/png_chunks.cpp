/*
 * Walks the chunks of a PNG held in memory, checks the frame of each and returns the one text kept
 * under a keyword. CheckedPngText drives the walk; for a text chunk that KeptUnder matches, TextOf
 * unpacks the data by chunk type, through InflateText or UpToLimit, which share one size limit.
 * The helpers take bare pointers and sizes, so they depend on the walk having first proved that
 * the chunk lies inside the file. Faults are thrown as PngFault, worded to follow the file's name.
 */
#include "picture_files/png_chunks.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>
#include <vector>

namespace picture_files {

namespace {

constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
// Written out because the array above is one byte longer, with the literal's closing zero.
constexpr std::size_t SignatureBytes = 8;
// Length and type before the data, CRC after it.
constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::size_t CrcBytes = 4;
// A PNG keyword is 1 to 79 bytes, followed by a zero byte.
constexpr std::size_t MaxKeywordBytes = 79;

[[noreturn]] void Fail(const QString& reason)
{
    throw PngFault(reason);
}

// Reads four bytes, so the caller must have made sure of a whole chunk header. The plain ASCII
// ranges do not depend on the locale, and a type that passes can be shown in messages.
bool IsChunkType(const char* type)
{
    for (int i = 0; i < 4; ++i) {
        const char letter = type[i];
        if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')))
            return false;
    }
    return true;
}

// Inflates the zlib stream, refusing output past MaxPngTextBytes. Only that
// much is ever held, whatever the stream claims or would grow to.
QByteArray InflateText(const char* data, std::size_t size, const char* keyword)
{
    // One byte over the limit tells a text of exactly 65536 bytes, which is allowed, from a longer
    // one, which reaches the last byte.
    std::vector<unsigned char> text(MaxPngTextBytes + 1);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        Fail(QStringLiteral("cannot be read: zlib could not start"));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = text.data();
    stream.avail_out = static_cast<uInt>(text.size());
    // A single call has to finish the stream: Z_STREAM_END is the only success, and both a full
    // buffer and input that runs out give something else.
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = text.size() - stream.avail_out;
    const QString zlibMessage = QString::fromLatin1(stream.msg ? stream.msg : "the compressed text stops early");
    // Ends the stream before either check below can throw, which would otherwise leak zlib's
    // state.
    inflateEnd(&stream);
    // Comes before the test of the result, because a text that overfills the buffer can also stop
    // short of Z_STREAM_END and would be called damaged instead of too long.
    if (produced > MaxPngTextBytes)
        Fail(QStringLiteral("has a %1 text chunk that inflates to more than %2 bytes")
                 .arg(QLatin1String(keyword))
                 .arg(MaxPngTextBytes));
    if (result != Z_STREAM_END)
        Fail(QStringLiteral("is damaged: its %1 text does not inflate (%2)").arg(QLatin1String(keyword), zlibMessage));
    return QByteArray(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(produced));
}

// Holds uncompressed text to the same limit as InflateText.
QByteArray UpToLimit(const char* data, std::size_t size, const char* keyword)
{
    if (size > MaxPngTextBytes)
        Fail(QStringLiteral("has a %1 text chunk of %2 bytes, more than %3")
                 .arg(QLatin1String(keyword))
                 .arg(size)
                 .arg(MaxPngTextBytes));
    return QByteArray(data, static_cast<qsizetype>(size));
}

// The type points into the file and has no closing zero, hence the explicit length of 4.
[[noreturn]] void Malformed(const char* type, const char* keyword)
{
    Fail(QStringLiteral("is damaged: its %1 chunk holding %2 is malformed").arg(QLatin1String(type, 4),
                                                                                QLatin1String(keyword)));
}

// The text of a tEXt, zTXt or iTXt chunk whose data starts with the keyword
// and its zero byte; `rest` is what follows them.
QString TextOf(const char* type, const char* rest, std::size_t size, const char* keyword)
{
    // tEXt and zTXt hold Latin-1 by the PNG standard, unlike iTXt.
    if (std::memcmp(type, "tEXt", 4) == 0)
        return QString::fromLatin1(UpToLimit(rest, size, keyword));
    if (std::memcmp(type, "zTXt", 4) == 0) {
        // One byte of compression method, 0 for zlib's deflate.
        if (size < 1 || rest[0] != 0)
            Malformed(type, keyword);
        return QString::fromLatin1(InflateText(rest + 1, size - 1, keyword));
    }
    // iTXt: compression flag and method, then language tag and translated
    // keyword each ending in a zero byte, then UTF-8 text.
    if (size < 2 || (rest[0] != 0 && rest[0] != 1) || rest[1] != 0)
        Malformed(type, keyword);
    const bool compressed = rest[0] == 1;
    // Skips the two fields by their zero bytes. With flag, method, "en", zero, zero, the first
    // zero is at 4 and the second at 5, so the text starts at 6. A zero is found only below size,
    // so at never passes size; with nothing left to search, the chunk is malformed.
    std::size_t at = 2;
    for (int field = 0; field < 2; ++field) {
        const void* end = std::memchr(rest + at, 0, size - at);
        if (!end)
            Malformed(type, keyword);
        at = static_cast<std::size_t>(static_cast<const char*>(end) - rest) + 1;
    }
    return QString::fromUtf8(compressed ? InflateText(rest + at, size - at, keyword)
                                        : UpToLimit(rest + at, size - at, keyword));
}

// TextOf treats whatever is neither tEXt nor zTXt as iTXt, so it must be called only for types
// that pass here.
bool IsTextChunk(const char* type)
{
    return std::memcmp(type, "tEXt", 4) == 0 || std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iTXt", 4) == 0;
}

// Whether the chunk's data starts with this keyword and its zero byte.
bool KeptUnder(const char* data, std::size_t size, const char* keyword)
{
    const std::size_t length = std::strlen(keyword);
    // The size is tested before the bytes are read, and must leave room for the zero byte:
    // "Software" needs at least 9 bytes. That zero also keeps a longer keyword with the same
    // beginning from matching.
    return length <= MaxKeywordBytes && size > length && std::memcmp(data, keyword, length) == 0 && data[length] == 0;
}

} // namespace

std::optional<QString> CheckedPngText(const QByteArray& file, const char* keyword)
{
    if (file.isEmpty())
        Fail(QStringLiteral("is not a PNG file: it is empty"));
    const auto size = static_cast<std::size_t>(file.size());
    if (size < SignatureBytes || std::memcmp(file.constData(), Signature, SignatureBytes) != 0)
        Fail(QStringLiteral("is not a PNG file"));

    std::optional<QString> text;
    QString previous = QStringLiteral("the signature");
    // Stays at the start of a chunk and never passes size, since a chunk must fit before it is
    // stepped over; the subtraction below cannot wrap.
    std::size_t at = SignatureBytes;
    for (bool first = true;; first = false) {
        const std::size_t left = size - at;
        if (left == 0)
            Fail(QStringLiteral("is truncated: it ends after %1, with no IEND chunk").arg(previous));
        if (left < ChunkHeaderBytes)
            Fail(QStringLiteral("is truncated: it ends inside the chunk header after %1").arg(previous));
        const char* header = file.constData() + at;
        const char* type = header + 4;
        if (!IsChunkType(type))
            Fail(QStringLiteral("is damaged: the chunk after %1 has no valid type").arg(previous));
        const QString name = QLatin1String(type, 4);
        const std::size_t length = qFromBigEndian<quint32>(header);
        if (length > 0x7fffffffu)
            Fail(QStringLiteral("is damaged: chunk %1 claims %2 bytes, more than a PNG chunk can hold").arg(name).arg(length));
        // With 20 bytes left, 12 follow the header, so the data may take 8 and the CRC 4. The
        // length was capped just before, so adding the CRC's bytes cannot overflow.
        if (length + CrcBytes > left - ChunkHeaderBytes)
            Fail(QStringLiteral("is truncated: chunk %1 claims %2 bytes, but the file ends %3 bytes later")
                     .arg(name)
                     .arg(length)
                     .arg(left - ChunkHeaderBytes));
        const char* data = type + 4;
        // The CRC covers type and data but not the length field, hence the start at type and the 4
        // extra bytes.
        const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(type),
                                static_cast<uInt>(4 + length));
        if (crc != qFromBigEndian<quint32>(data + length))
            Fail(QStringLiteral("is damaged: bad CRC in chunk %1").arg(name));
        if (first && name != QLatin1String("IHDR"))
            Fail(QStringLiteral("is damaged: its first chunk is %1, not IHDR").arg(name));
        // The only return, reached once IEND's own CRC has passed; the text is empty if no chunk
        // kept the keyword.
        if (name == QLatin1String("IEND"))
            return text;
        if (IsTextChunk(type) && KeptUnder(data, length, keyword)) {
            // Tested before unpacking, so a second text is refused without being inflated.
            if (text)
                Fail(QStringLiteral("is damaged: it holds %1 twice").arg(QLatin1String(keyword)));
            // Counts the zero byte too; KeptUnder has shown that the chunk is at least this long,
            // so the remaining size cannot wrap below 0.
            const std::size_t keywordBytes = std::strlen(keyword) + 1;
            text = TextOf(type, data + keywordBytes, length - keywordBytes, keyword);
        }
        previous = QStringLiteral("chunk %1").arg(name);
        at += ChunkHeaderBytes + length + CrcBytes;
    }
}

} // namespace picture_files
