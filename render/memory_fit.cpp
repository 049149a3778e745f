/*
 * Estimates how much memory can be taken now and how many pictures fit in it at once. The
 * available amount comes from /proc/meminfo, or from sysconf when that gives no figure, and is
 * then capped by the cgroup limit. Dividing it by the estimate for one picture bounds the number
 * drawn together.
 */
#include "render/memory_fit.h"

#include "render/cgroup_memory.h"

#include "generator/surface.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

using generator::PictureScale;
using generator::TColor;

namespace render {

// The first MemAvailable line decides: "MemAvailable:   2048 kB" gives 2097152, and a malformed
// one gives nothing.
std::optional<std::uint64_t> MemAvailableBytes(std::string_view meminfo)
{
    constexpr std::string_view Field = "MemAvailable:";
    for (std::size_t at = 0; at < meminfo.size();) {
        const std::size_t end = std::min(meminfo.find('\n', at), meminfo.size());
        std::string_view line = meminfo.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(Field))
            continue;
        line.remove_prefix(Field.size());
        // A line of spaces alone finds no other character, and the cap keeps remove_prefix within
        // the line.
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        std::uint64_t kilobytes = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        if (error != std::errc() || std::string_view(rest, static_cast<std::size_t>(line.data() + line.size() - rest)) != " kB"
            || kilobytes > UINT64_MAX / 1024)
            return std::nullopt;
        return kilobytes * 1024;
    }
    return std::nullopt;
}

std::uint64_t AvailableMemoryBytes()
{
    std::ifstream file("/proc/meminfo");
    const std::string meminfo{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::uint64_t available = 0;
    if (const std::optional<std::uint64_t> memAvailable = MemAvailableBytes(meminfo)) {
        available = *memAvailable;
    } else {
        // sysconf returns -1 for a value it cannot tell, which becomes 0 below.
        const long pages = sysconf(_SC_AVPHYS_PAGES);
        const long pageBytes = sysconf(_SC_PAGESIZE);
        available = pages > 0 && pageBytes > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageBytes) : 0;
    }
    // A container's or a service's limit is far below what the machine
    // has, and the kernel kills the process that goes past it.
    return std::min(available, CgroupMemoryLeftBytes().value_or(UINT64_MAX));
}

std::uint64_t PictureMemoryBytes(PictureScale scale)
{
    // Widened before multiplying, so large scales do not overflow 32 bits.
    const std::uint64_t surfaceBytes = std::uint64_t{static_cast<unsigned>(scale.Width())} * static_cast<unsigned>(scale.Height()) * sizeof(TColor);
    // A picture's PNG is a few per cent of its surface; a quarter more
    // covers the encoding's buffers with room to spare.
    return surfaceBytes + surfaceBytes / 4;
}

unsigned PicturesAtOnce(unsigned threads, std::uint32_t count, std::uint64_t memoryBytes, std::uint64_t pictureBytes)
{
    // With 8 threads, 100 pictures and 1000 bytes at 300 each, 3 fit and 3 is returned; with no
    // memory known, 1.
    const std::uint64_t fitting = pictureBytes == 0 ? UINT64_MAX : memoryBytes / pictureBytes;
    return static_cast<unsigned>(std::max<std::uint64_t>(1, std::min({std::uint64_t{threads}, std::uint64_t{count}, fitting})));
}

} // namespace render
