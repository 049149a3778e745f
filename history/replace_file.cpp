/*
 * Replaces a file's content through a new file in the same folder and a rename, and clears away
 * new files whose process has ended. ReplaceFile resolves a link, refuses special nodes, then
 * creates, writes, syncs, closes and renames in that order, so the target is not touched before
 * its replacement is complete. RemoveStaleCopies recognises leftovers by the name CreateBeside
 * gives them, so the two must change together.
 */
#include "history/replace_file.h"

#include "history/system_files.h"

#include "file_system/file_kind.h"
#include "file_system/system_reason.h"
#include "file_system/write_all.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using file_system::NotARegularFile;
using file_system::SystemReason;
using file_system::UnreplaceableNode;
using file_system::WriteAll;

namespace history {

namespace {

// A rename onto a link would replace the link itself, so it is resolved first. The canonical path
// is empty when the link's target does not exist, and the path stored in the link is used then.
QString Target(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (!file.isSymLink())
        return fileName;
    const QString target = file.canonicalFilePath();
    return target.isEmpty() ? file.symLinkTarget() : target;
}

const QString NewCopyInfix = QStringLiteral(".new-");

// A new name of its own beside the target, made with the user's umask as
// any new file is: the target's name, NewCopyInfix, the process and a count.
int CreateBeside(const QByteArray& target, QByteArray& newName)
{
    // Shared by all threads of the process, so that two rewrites at once get different names.
    static std::atomic<unsigned> made{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        newName = target + NewCopyInfix.toLatin1() + QByteArray::number(::getpid()) + '-' + QByteArray::number(made++);
        const int descriptor = ::open(newName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    // errno is still EEXIST from the last attempt, and ReplaceFile reports it.
    return -1;
}

// The new file takes the old one's permissions.
bool WriteAndSync(int descriptor, QByteArrayView content, const QByteArray& target)
{
    struct stat old = {};
    const bool oldExists = ::stat(target.constData(), &old) == 0;
    // Set explicitly because the umask has already shaped the new file's mode; the mask drops the
    // file type bits.
    return WriteAll(descriptor, content) && (!oldExists || ::fchmod(descriptor, old.st_mode & 07777) == 0)
        && ::fsync(descriptor) == 0;
}

ReplaceError Failure(int number)
{
    return {number, SystemReason(number)};
}

bool ProcessIsGone(qint64 process)
{
    // Signal 0 only tests for the process. Any error but ESRCH, such as EPERM, means it may exist,
    // and numbers below 1 would address process groups.
    return process > 0 && process <= INT_MAX && ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

} // namespace

std::optional<ReplaceError> ReplaceFile(const QString& fileName, QByteArrayView content)
{
    const QString target = Target(fileName);
    if (const std::optional<mode_t> node = UnreplaceableNode(target))
        return ReplaceError{EINVAL, NotARegularFile(*node)};
    const QByteArray encodedTarget = QFile::encodeName(target);
    QByteArray newName;
    const int descriptor = CreateBeside(encodedTarget, newName);
    if (descriptor < 0)
        return Failure(errno);
    const bool written = WriteAndSync(descriptor, content, encodedTarget);
    // Saved at once, because close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(newName.constData(), encodedTarget.constData()) != 0) {
        // If the writing succeeded, errno comes from close or rename, and must be read before
        // unlink changes it.
        const int error = written ? errno : writeError;
        ::unlink(newName.constData());
        return Failure(error);
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return std::nullopt;
}

void RemoveStaleCopies(const QString& fileName)
{
    const QFileInfo target(Target(fileName));
    const QRegularExpression copy(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName() + NewCopyInfix) + QStringLiteral("([0-9]{1,10})-[0-9]+")));
    const QDir folder = target.absoluteDir();
    const QStringList candidates =
        folder.entryList({target.fileName() + NewCopyInfix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        const QRegularExpressionMatch match = copy.match(name);
        if (match.hasMatch() && ProcessIsGone(match.captured(1).toLongLong()))
            ::unlink(QFile::encodeName(folder.filePath(name)).constData());
    }
}

} // namespace history
