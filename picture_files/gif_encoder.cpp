#include "picture_files/gif_encoder.h"

#include "picture_files/changed_rectangle.h"
#include "picture_files/whole_file.h"

#include "file_system/write_all.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

using generator::Surface;
using generator::TColor;

namespace picture_files {

namespace {

constexpr int MaxColours = 256;
// A pixel that stays, until the transparent entry is known. No changed
// pixel of a later frame takes this entry: the frame would hold 256
// colours beside the transparent one and be refused. Where it is the
// transparent entry, it stays as it is.
constexpr GifPixelType Unchanged = 255;

[[noreturn]] void Fail(const std::string& what, int gifError)
{
    throw std::runtime_error(what + ": " + GifErrorString(gifError));
}

int WriteToDevice(GifFileType* gif, const GifByteType* data, int length)
{
    const bool written = file_system::WriteAll(*static_cast<QIODevice*>(gif->UserData),
                                  QByteArrayView(reinterpret_cast<const char*>(data), length));
    return written ? length : -1;
}

// A frame's own colour table: the colours it paints, in the order met, then
// the transparent entry when it needs one.
class FrameColours
{
public:
    int IndexOf(TColor colour)
    {
        if (lastIndex_ >= 0 && colours_[static_cast<std::size_t>(lastIndex_)] == colour)
            return lastIndex_;
        const auto found = std::ranges::find(colours_, colour);
        lastIndex_ = static_cast<int>(found - colours_.begin());
        if (found == colours_.end())
            colours_.push_back(colour);
        return lastIndex_;
    }

    int Count() const { return static_cast<int>(colours_.size()); }

    // GIF colour tables hold a power of two entries, at least 2.
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> Map(int entries) const
    {
        int size = 2;
        while (size < entries)
            size *= 2;
        std::array<GifColorType, MaxColours> table{};
        for (std::size_t i = 0; i < colours_.size(); ++i)
            table[i] = {static_cast<GifByteType>(colours_[i] & 0xFF), static_cast<GifByteType>((colours_[i] >> 8) & 0xFF),
                        static_cast<GifByteType>((colours_[i] >> 16) & 0xFF)};
        return {GifMakeMapObject(size, table.data()), GifFreeMapObject};
    }

private:
    std::vector<TColor> colours_;
    int lastIndex_ = -1;
};

int Centiseconds(int milliseconds)
{
    if (milliseconds % 10 != 0 || milliseconds / 10 > 0xFFFF)
        throw std::invalid_argument("a GIF frame lasts a whole number of hundredths of a second, at most 655.35 s");
    return milliseconds / 10;
}

} // namespace

GifEncoder::GifEncoder(QIODevice& output, int width, int height) : width_(width), height_(height)
{
    int error = 0;
    gif_ = EGifOpen(&output, WriteToDevice, &error);
    if (!gif_)
        Fail("cannot start the GIF", error);
    // The frame delays and the loop need GIF89a, which giflib only picks by
    // itself when it holds the whole file.
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width_, height_, 8, 0, nullptr) == GIF_ERROR)
        Fail("cannot write the GIF header", gif_->Error);
    // The application extension browsers read as "loop forever".
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR
        || EGifPutExtensionBlock(gif_, sizeof netscape, netscape) == GIF_ERROR
        || EGifPutExtensionBlock(gif_, sizeof loopForever, loopForever) == GIF_ERROR
        || EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        Fail("cannot write the GIF loop", gif_->Error);
}

GifEncoder::~GifEncoder()
{
    if (gif_)
        EGifCloseFile(gif_, nullptr);
}

void GifEncoder::AddFrame(const Surface& frame, int milliseconds)
{
    const TColor* now = frame.Bits();
    const bool first = shown_.empty();
    ChangedRectangle area = first ? ChangedRectangle{0, 0, width_, height_} : ChangedBetween(now, shown_.data(), width_, height_);
    // A frame that changes nothing still shows for its time, as one
    // transparent pixel.
    if (area.Empty())
        area = {0, 0, 1, 1};

    // Each pixel's entry in the frame's colour table; a row that stays whole
    // is passed over with one comparison.
    FrameColours colours;
    const auto width = static_cast<std::size_t>(area.Width());
    entries_.resize(width * static_cast<std::size_t>(area.Height()));
    GifPixelType* entry = entries_.data();
    for (int y = area.top; y < area.bottom; ++y, entry += width) {
        const TColor* row = PictureRow(now, width_, y) + area.left;
        const TColor* before = first ? nullptr : PictureRow(shown_.data(), width_, y) + area.left;
        if (before && std::memcmp(row, before, width * sizeof(TColor)) == 0) {
            std::fill_n(entry, width, Unchanged);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x)
            entry[x] = before && before[x] == row[x] ? Unchanged : static_cast<GifPixelType>(colours.IndexOf(row[x]));
    }
    const int transparent = first ? NO_TRANSPARENT_COLOR : colours.Count();
    const int entries = colours.Count() + (first ? 0 : 1);
    if (entries > MaxColours)
        throw std::runtime_error("a frame changes " + std::to_string(colours.Count())
                                 + " colours; a GIF frame holds at most 255 beside its transparent one");

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = Centiseconds(milliseconds);
    control.TransparentColor = transparent;
    GifByteType controlBytes[4];
    const std::size_t controlSize = EGifGCBToExtension(&control, controlBytes);
    const auto map = colours.Map(entries);
    if (!map)
        throw std::runtime_error("out of memory for a GIF colour table");
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlSize), controlBytes) == GIF_ERROR
        || EGifPutImageDesc(gif_, area.left, area.top, area.Width(), area.Height(), false, map.get()) == GIF_ERROR)
        Fail("cannot write a GIF frame", gif_->Error);

    if (!first && transparent != Unchanged)
        std::ranges::replace(entries_, Unchanged, static_cast<GifPixelType>(transparent));
    for (GifPixelType* row = entries_.data(); row != entries_.data() + entries_.size(); row += width) {
        if (EGifPutLine(gif_, row, area.Width()) == GIF_ERROR)
            Fail("cannot write a GIF frame", gif_->Error);
    }
    if (first)
        shown_.assign(now, now + frame.PixelCount());
    else
        CopyRectangle(now, shown_.data(), width_, area);
}

void GifEncoder::Finish()
{
    int error = 0;
    GifFileType* const gif = std::exchange(gif_, nullptr);
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        Fail("cannot finish the GIF", error);
}

} // namespace picture_files
