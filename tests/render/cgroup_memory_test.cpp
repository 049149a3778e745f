/*
 * Builds small cgroup trees in temporary folders and checks how much memory CgroupMemoryLeftBytes
 * finds left in them. Each case gives the files, the text naming the process's cgroup and the
 * expected result, so the machine's own limits play no part. A result of nothing means that no
 * usable limit was found, which is different from 0, a limit already used up.
 */
#include "render/cgroup_memory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using render::CgroupMemoryLeftBytes;

namespace {

// 64 bits wide, because a product such as 4096 * MB is 4294967296, one more than 32 bits can hold.
constexpr std::uint64_t MB = 1024 * 1024;

// A folder standing in for /sys/fs/cgroup: each file under it, with its
// text, and the /proc/self/cgroup text of a process in it.
struct CgroupCase
{
    const char* name;
    // Paths relative to the root, each with the file's whole text.
    std::map<std::string, std::string> files;
    const char* selfCgroup;
    std::optional<std::uint64_t> left;
};

TEST(CgroupMemory, LeftUnderTheTightestLimit)
{
    // Inactive file cache counts as free: the first case has 512 MB less (200 - 50) MB, so 362 MB
    // are left, and the v1 case has 512 - (112 - 12) = 412 MB. With nested groups the smallest
    // remainder wins: the parent leaves 300 - 100 = 200 MB, the child 1014 MB. Usage past the
    // limit gives 0, where an unsigned subtraction would wrap to a huge number.
    const CgroupCase cases[] = {
        {"v2 limit less usage less inactive cache",
         {{"app.slice/render/memory.max", "536870912\n"},
          {"app.slice/render/memory.current", std::to_string(200 * MB) + "\n"},
          {"app.slice/render/memory.stat", "anon 1\ninactive_file " + std::to_string(50 * MB) + "\nactive_file 9\n"}},
         "0::/app.slice/render\n",
         (512 - 150) * MB},
        {"v2 without a limit", {{"app.slice/memory.max", "max\n"}, {"app.slice/memory.current", "1000\n"}}, "0::/app.slice\n",
         std::nullopt},
        {"v2 parent tighter than its child",
         {{"a/memory.max", std::to_string(300 * MB)},
          {"a/memory.current", std::to_string(100 * MB)},
          {"a/b/memory.max", std::to_string(1024 * MB)},
          {"a/b/memory.current", std::to_string(10 * MB)}},
         "0::/a/b\n",
         200 * MB},
        {"v2 at the namespace's root", {{"memory.max", std::to_string(512 * MB)}, {"memory.current", "0"}}, "0::/\n",
         512 * MB},
        {"v1 memory controller among others",
         {{"memory/job/memory.limit_in_bytes", std::to_string(512 * MB) + "\n"},
          {"memory/job/memory.usage_in_bytes", std::to_string(112 * MB) + "\n"},
          {"memory/job/memory.stat", "cache 5\ntotal_inactive_file " + std::to_string(12 * MB) + "\n"},
          {"memory/memory.limit_in_bytes", "9223372036854771712\n"},
          {"memory/memory.usage_in_bytes", std::to_string(4096 * MB)}},
         "12:pids:/job\n4:cpu,memory:/job\n0::/\n",
         412 * MB},
        {"usage past the limit", {{"memory.max", "1000"}, {"memory.current", "5000"}}, "0::/\n", 0},
        {"no cgroup files", {}, "0::/user.slice\n4:memory:/x\n", std::nullopt},
        {"a limit that is no number", {{"memory.max", "lots"}}, "0::/\n", std::nullopt},
        {"no /proc/self/cgroup", {{"memory.max", "1000"}}, "", std::nullopt},
        {"a line without fields", {{"memory.max", "1000"}}, "garbage\n", std::nullopt},
    };
    for (const CgroupCase& cgroupCase : cases) {
        // A new folder for each case, so that no limit file of an earlier case is found by a later
        // one.
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const std::filesystem::path root = scratch.path().toStdString();
        for (const auto& [name, text] : cgroupCase.files) {
            // An ofstream does not create folders, so the parents come first. The stream is a
            // temporary, closed at the end of its statement, so the text is on disk before it is
            // read.
            std::filesystem::create_directories((root / name).parent_path());
            std::ofstream(root / name) << text;
        }
        EXPECT_EQ(CgroupMemoryLeftBytes(root, cgroupCase.selfCgroup), cgroupCase.left) << cgroupCase.name;
    }
}

} // namespace
