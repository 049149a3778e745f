#pragma once

#include "generator/picture_scale.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace render {

// The memory the system can give now without swapping, from the
// MemAvailable line of the text of /proc/meminfo; empty when it has none.
std::optional<std::uint64_t> MemAvailableBytes(std::string_view meminfo);

// The memory this process can take now: MemAvailable where the kernel
// tells it, else the free physical memory, which is less, and no more than
// its memory cgroup still allows (cgroup_memory.h); 0 when none is known.
std::uint64_t AvailableMemoryBytes();

// What drawing and writing one picture at this scale holds at most: its
// surface, and the PNG encoded in memory beside it.
std::uint64_t PictureMemoryBytes(generator::PictureScale scale);

// How many of count pictures to draw at once: one a thread, and no more
// than memoryBytes holds at pictureBytes each, but always at least one.
unsigned PicturesAtOnce(unsigned threads, std::uint32_t count, std::uint64_t memoryBytes, std::uint64_t pictureBytes);

} // namespace render
