#include "history/folder_lock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace history {

namespace {

// Every holder keeps the lock for a read and a rewrite of a few MB at most;
// one that still holds it after this long has stopped, and waiting longer
// would only freeze the window.
constexpr auto LongestWait = std::chrono::seconds(10);

bool LockBefore(int descriptor, std::chrono::steady_clock::time_point deadline)
{
    auto pause = std::chrono::microseconds(200);
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

FolderLock::FolderLock(const QString& folder)
{
    descriptor_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) {
        reason_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    held_ = LockBefore(descriptor_, std::chrono::steady_clock::now() + LongestWait);
    if (!held_)
        reason_ = errno == EWOULDBLOCK ? QStringLiteral("another Selvanto has held it locked for over %1 s")
                                             .arg(std::chrono::seconds(LongestWait).count())
                                       : QString::fromLocal8Bit(std::strerror(errno));
}

bool LockedElsewhere(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return locked;
}

FolderLock::~FolderLock()
{
    // Closing the folder releases the lock.
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

} // namespace history
