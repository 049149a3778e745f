/*
 * Appends bytes to a file in blocks and can take them back. Add fills a buffer, and the first
 * Flush opens the file and notes its size or that it was created, which CutBack later relies on.
 * Finish writes the rest and syncs; a failure on the way goes through Fail, after which further
 * bytes are ignored.
 */
#include "history/set_aside.h"

#include "file_system/file_kind.h"
#include "file_system/system_reason.h"
#include "file_system/write_all.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using file_system::NotARegularFile;
using file_system::SystemReason;
using file_system::WriteAll;

namespace history {

namespace {

constexpr qsizetype BlockBytes = 64 * 1024;

} // namespace

SetAside::~SetAside()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void SetAside::Add(QByteArrayView bytes)
{
    used_ = true;
    if (failed_)
        return;
    buffer_.append(bytes);
    if (buffer_.size() >= BlockBytes)
        Flush();
}

bool SetAside::Finish()
{
    if (!used_)
        return true;
    Flush();
    if (!failed_ && ::fsync(descriptor_) != 0)
        Fail();
    return !failed_;
}

bool SetAside::Open()
{
    const QByteArray name = QFile::encodeName(fileName_);
    // O_NONBLOCK keeps the open from waiting for a reader when the name belongs to a FIFO.
    constexpr int Flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;
    descriptor_ = ::open(name.constData(), Flags);
    if (descriptor_ < 0 && errno == ENOENT) {
        // O_EXCL makes created_ true only for a file made here, since CutBack deletes such a file.
        descriptor_ = ::open(name.constData(), Flags | O_CREAT | O_EXCL, 0666);
        created_ = descriptor_ >= 0;
    }
    struct stat status = {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode)) {
        reason_ = NotARegularFile(status.st_mode);
        // Nothing was written to it, and nothing is to be cut.
        ::close(descriptor_);
        // Without a descriptor, CutBack leaves the node alone.
        descriptor_ = -1;
        return false;
    }
    sizeBefore_ = status.st_size;
    return true;
}

void SetAside::Flush()
{
    if (failed_ || buffer_.isEmpty())
        return;
    if ((descriptor_ < 0 && !Open()) || !WriteAll(descriptor_, buffer_)) {
        Fail();
        return;
    }
    // Keeps the block's memory for the next one.
    buffer_.resize(0);
}

void SetAside::Fail()
{
    // Taken before CutBack, whose system calls may change errno; a reason Open has already set is
    // kept.
    if (reason_.isEmpty())
        reason_ = SystemReason();
    failed_ = true;
    buffer_.clear();
    CutBack();
}

void SetAside::Undo()
{
    if (used_ && !failed_)
        CutBack();
}

void SetAside::CutBack()
{
    if (descriptor_ < 0)
        return;
    if (created_) {
        ::unlink(QFile::encodeName(fileName_).constData());
        created_ = false;
    } else if (::ftruncate(descriptor_, sizeBefore_) != 0) {
        reason_ += QStringLiteral(" (and it could not be cut back)");
    }
}

} // namespace history
