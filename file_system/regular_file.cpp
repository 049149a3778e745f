/*
 * Opens a file and keeps the outcome in the object: the constructor leaves either a reason in
 * refused_ or a usable descriptor with its status. A file that opened but was refused keeps its
 * descriptor until the destructor closes it.
 */
#include "file_system/regular_file.h"

#include "file_system/file_kind.h"
#include "file_system/system_reason.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace file_system {

RegularFile::RegularFile(const QString& fileName, int flags)
    : descriptor_(::open(QFile::encodeName(fileName).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666))
{
    if (descriptor_ < 0) {
        // Set only when open itself fails, so Missing is false for a file of the wrong kind.
        error_ = errno;
        refused_ = SystemReason();
    } else if (::fstat(descriptor_, &status_) != 0) {
        refused_ = SystemReason();
    } else if (!S_ISREG(status_.st_mode)) {
        refused_ = NotARegularFile(status_.st_mode);
    } else if ((flags & O_NONBLOCK) == 0) {
        // A regular file never blocks; its reads and writes behave as the
        // caller asked.
        ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
    }
}

RegularFile::~RegularFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

bool RegularFile::Missing() const
{
    return error_ == ENOENT || error_ == ENOTDIR;
}

} // namespace file_system
