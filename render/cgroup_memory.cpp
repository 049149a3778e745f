/*
 * Works out how many more bytes the process may take before a memory cgroup limit stops it. The
 * text of /proc/self/cgroup is split into lines; a line that concerns memory selects a set of file
 * names and a starting folder, and the walk from there up to the mount root reads limit, usage and
 * cache at each level. The smallest remainder wins. A limit that cannot be read counts as no
 * limit, and unreadable usage or cache counts as zero.
 */
#include "render/cgroup_memory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace render {

namespace {

// The names one version of cgroups gives its files.
struct CgroupFiles
{
    const char* limit;
    const char* usage;
    const char* inactiveCache; // a line of memory.stat
};

constexpr CgroupFiles Version2{"memory.max", "memory.current", "inactive_file"};
constexpr CgroupFiles Version1{"memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file"};

// The whole text must be a number once trailing newlines and spaces are gone: "4096\n" gives 4096,
// while "max", an empty text or a value past 64 bits gives nothing.
std::optional<std::uint64_t> Number(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    std::uint64_t value = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || rest != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::string> Text(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    if (!stream)
        return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::optional<std::uint64_t> NumberIn(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Text(file);
    return text ? Number(*text) : std::nullopt;
}

// A missing file, field or number gives 0, so the caller then counts the usage in full.
std::uint64_t StatField(const std::filesystem::path& folder, std::string_view field)
{
    const std::string stat = Text(folder / "memory.stat").value_or(std::string());
    for (std::size_t at = 0; at < stat.size();) {
        const std::size_t end = std::min(stat.find('\n', at), stat.size());
        const std::string_view line = std::string_view(stat).substr(at, end - at);
        at = end + 1;
        // The space must follow the name directly, or a longer field with the same beginning would
        // match.
        if (line.size() > field.size() && line.starts_with(field) && line[field.size()] == ' ')
            return Number(line.substr(field.size() + 1)).value_or(0);
    }
    return 0;
}

// What is left under the cgroup's own limit; empty for "max" or no file.
std::optional<std::uint64_t> LeftIn(const std::filesystem::path& folder, const CgroupFiles& files)
{
    const std::optional<std::uint64_t> limit = NumberIn(folder / files.limit);
    if (!limit)
        return std::nullopt;
    const std::uint64_t usage = NumberIn(folder / files.usage).value_or(0);
    // The counters can move between the two reads, so the cache is capped at the usage to keep the
    // subtraction below from wrapping.
    const std::uint64_t cache = std::min(usage, StatField(folder, files.inactiveCache));
    // Limit 1000, usage 700 and cache 200 leave 500; usage past the limit leaves 0.
    return *limit - std::min(*limit, usage - cache);
}

// The tightest of the cgroup at `path` under `base` and those above it.
std::optional<std::uint64_t> TightestLeft(const std::filesystem::path& base, std::string_view path, const CgroupFiles& files)
{
    std::optional<std::uint64_t> tightest;
    // Joining a path that starts with '/' would replace base, so its root is dropped first.
    std::filesystem::path relative = std::filesystem::path(path).relative_path();
    for (;;) {
        if (const std::optional<std::uint64_t> left = LeftIn(base / relative, files))
            tightest = std::min(tightest.value_or(UINT64_MAX), *left);
        // Tested after the read, so that base is read too: /a/b reads base/a/b, base/a, then base.
        if (relative.empty())
            return tightest;
        relative = relative.parent_path();
    }
}

bool NamesMemoryController(std::string_view controllers)
{
    for (std::size_t at = 0; at <= controllers.size();) {
        const std::size_t end = std::min(controllers.find(',', at), controllers.size());
        if (controllers.substr(at, end - at) == "memory")
            return true;
        at = end + 1;
    }
    return false;
}

} // namespace

std::optional<std::uint64_t> CgroupMemoryLeftBytes(const std::filesystem::path& cgroupRoot, std::string_view selfCgroup)
{
    std::optional<std::uint64_t> tightest;
    const auto take = [&tightest](std::optional<std::uint64_t> left) {
        if (left)
            tightest = std::min(tightest.value_or(UINT64_MAX), *left);
    };
    // Lines of "hierarchy:controllers:path"; v2's hierarchy is 0 with no
    // controllers named.
    for (std::size_t at = 0; at < selfCgroup.size();) {
        const std::size_t end = std::min(selfCgroup.find('\n', at), selfCgroup.size());
        const std::string_view line = selfCgroup.substr(at, end - at);
        at = end + 1;
        const std::size_t first = line.find(':');
        // Only the first two colons split the line, so a path may contain more of them.
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        // "0::/a" reads the version 2 files under the root, "4:cpu,memory:/a" the version 1 files
        // under its memory folder. A system with both kinds of line gets the tighter result.
        if (line.substr(0, first) == "0" && controllers.empty())
            take(TightestLeft(cgroupRoot, path, Version2));
        else if (NamesMemoryController(controllers))
            take(TightestLeft(cgroupRoot / "memory", path, Version1));
    }
    return tightest;
}

std::optional<std::uint64_t> CgroupMemoryLeftBytes()
{
    return CgroupMemoryLeftBytes("/sys/fs/cgroup", Text("/proc/self/cgroup").value_or(std::string()));
}

} // namespace render
