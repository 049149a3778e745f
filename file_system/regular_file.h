#pragma once

#include <QString>

#include <optional>

#include <sys/stat.h>

namespace file_system {

// A file opened without ever blocking and then refused unless it is a
// regular file: a FIFO in its place would wait for a writer that never
// comes, a device would read without end.
class RegularFile
{
public:
    // flags as for open(2); O_NONBLOCK and O_CLOEXEC are added.
    RegularFile(const QString& fileName, int flags);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int Get() const { return descriptor_; }
    off_t Size() const { return status_.st_size; }
    bool Missing() const;
    // Why the file cannot be used, in the system's words or NotARegularFile's.
    const std::optional<QString>& Refused() const { return refused_; }
    // The error number when the file could not be opened at all.
    int Error() const { return error_; }

private:
    int descriptor_;
    int error_ = 0;
    struct stat status_ = {};
    std::optional<QString> refused_;
};

} // namespace file_system
