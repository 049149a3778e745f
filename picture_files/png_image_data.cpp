#include "picture_files/png_image_data.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace picture_files {

namespace {

constexpr std::size_t SignatureBytes = 8;
// Length and type before the data, CRC after it.
constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::size_t CrcBytes = 4;

// Inflates the IDAT chunks in file order into scratch memory, counting.
class ImageDataCount
{
public:
    explicit ImageDataCount(std::size_t limit) : limit_(limit)
    {
        started_ = inflateInit(&stream_) == Z_OK;
    }
    ~ImageDataCount()
    {
        if (started_)
            inflateEnd(&stream_);
    }
    ImageDataCount(const ImageDataCount&) = delete;
    ImageDataCount& operator=(const ImageDataCount&) = delete;

    // Inflates one chunk's data; false once the stream has ended, failed or
    // passed the limit, when no further data changes the answer.
    bool Take(const char* data, std::size_t size)
    {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream_.avail_in = static_cast<uInt>(size);
        while (started_ && !over_) {
            stream_.next_out = scratch_;
            stream_.avail_out = sizeof scratch_;
            const int result = inflate(&stream_, Z_NO_FLUSH);
            inflated_ += sizeof scratch_ - stream_.avail_out;
            over_ = inflated_ > limit_;
            if (result == Z_BUF_ERROR || (result == Z_OK && stream_.avail_in == 0 && stream_.avail_out > 0))
                return !over_;
            if (result != Z_OK)
                return false;
        }
        return false;
    }

    bool Over() const { return over_; }

private:
    z_stream stream_{};
    bool started_ = false;
    bool over_ = false;
    std::size_t limit_;
    std::size_t inflated_ = 0;
    unsigned char scratch_[16 * 1024];
};

} // namespace

bool ImageDataInflatesPast(QByteArrayView file, std::size_t bytes) noexcept
{
    ImageDataCount count(bytes);
    const auto size = static_cast<std::size_t>(file.size());
    for (std::size_t at = SignatureBytes; size - at >= ChunkHeaderBytes + CrcBytes;) {
        const char* header = file.data() + at;
        const std::size_t length = qFromBigEndian<quint32>(header);
        if (length > size - at - ChunkHeaderBytes - CrcBytes)
            break;
        if (std::memcmp(header + 4, "IDAT", 4) == 0 && !count.Take(header + ChunkHeaderBytes, length))
            break;
        at += ChunkHeaderBytes + length + CrcBytes;
    }
    return count.Over();
}

} // namespace picture_files
