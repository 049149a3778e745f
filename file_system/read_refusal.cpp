/*
 * Asks stat why a path cannot be read. ReadRefusal first has FolderRefusal judge the folder,
 * climbing towards the root while parts are missing, and looks at the file itself only when that
 * gives no refusal. An empty result thus covers both a regular file and one whose name or folders
 * do not exist yet.
 */
#include "file_system/read_refusal.h"

#include "file_system/file_kind.h"
#include "file_system/system_reason.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace file_system {

namespace {

std::optional<QString> FolderRefusal(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat status = {};
    if (::stat(name.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return std::nullopt;
        return QStringLiteral("'%1' is %2, not a folder").arg(folder, KindOf(status.st_mode));
    }
    // Kept now because the lstat below may overwrite errno.
    const int error = errno;
    // stat follows links and lstat does not, so a name that only lstat finds is a link whose
    // target is missing.
    if (error == ENOENT && ::lstat(name.constData(), &status) == 0)
        return QStringLiteral("'%1' is a link to nothing").arg(folder);
    // A folder missing, or below something that is no folder: what is above
    // it says why.
    const QString parent = QFileInfo(folder).path();
    // With /a/b missing, /a/b/c leads to /a/b and then to /a. The root is its own parent, which
    // ends the climb.
    if ((error == ENOENT || error == ENOTDIR) && parent != folder)
        return FolderRefusal(parent);
    if (error == ENOENT)
        return std::nullopt;
    return QStringLiteral("'%1': %2").arg(folder, SystemReason(error));
}

} // namespace

std::optional<QString> ReadRefusal(const QString& fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    if (const std::optional<QString> refusal = FolderRefusal(folder))
        return refusal;
    struct stat status = {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) == 0)
        return S_ISREG(status.st_mode)
                   ? std::nullopt
                   : std::optional(QStringLiteral("'%1' is %2, not a regular file").arg(fileName, KindOf(status.st_mode)));
    if (errno == ENOENT)
        return std::nullopt;
    return QStringLiteral("'%1': %2").arg(fileName, SystemReason());
}

} // namespace file_system
