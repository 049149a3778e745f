#include "history/replace_file.h"

#include "history/system_files.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace history {

namespace {

QString Target(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (!file.isSymLink())
        return fileName;
    const QString target = file.canonicalFilePath();
    return target.isEmpty() ? file.symLinkTarget() : target;
}

// A new name of its own beside the target, made with the user's umask as
// any new file is.
int CreateBeside(const QByteArray& target, QByteArray& newName)
{
    static std::atomic<unsigned> made{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        newName = target + ".new-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(made++);
        const int descriptor = ::open(newName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// The new file takes the old one's permissions.
bool WriteAndSync(int descriptor, QByteArrayView content, const QByteArray& target)
{
    struct stat old = {};
    const bool oldExists = ::stat(target.constData(), &old) == 0;
    return WriteAll(descriptor, content) && (!oldExists || ::fchmod(descriptor, old.st_mode & 07777) == 0)
        && ::fsync(descriptor) == 0;
}

} // namespace

std::optional<int> ReplaceFile(const QString& fileName, QByteArrayView content)
{
    const QString target = Target(fileName);
    const QByteArray encodedTarget = QFile::encodeName(target);
    QByteArray newName;
    const int descriptor = CreateBeside(encodedTarget, newName);
    if (descriptor < 0)
        return errno;
    const bool written = WriteAndSync(descriptor, content, encodedTarget);
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(newName.constData(), encodedTarget.constData()) != 0) {
        const int error = written ? errno : writeError;
        ::unlink(newName.constData());
        return error;
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return std::nullopt;
}

} // namespace history
