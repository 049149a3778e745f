#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace render {

// What this process's memory cgroup, and every cgroup above it, still lets
// it take: the tightest limit (memory.max of cgroup v2,
// memory.limit_in_bytes of v1) less what that cgroup uses, not counting the
// inactive file cache the kernel drops first. Empty where no limit applies.
// cgroupRoot is where the cgroup file systems are mounted, selfCgroup the
// text of /proc/self/cgroup.
std::optional<std::uint64_t> CgroupMemoryLeftBytes(const std::filesystem::path& cgroupRoot, std::string_view selfCgroup);

// The same for this process, from /sys/fs/cgroup.
std::optional<std::uint64_t> CgroupMemoryLeftBytes();

} // namespace render
