/*
 * Names the kind of a file system node from its mode bits for messages, and finds nodes that a
 * renamed file must not replace.
 */
#include "file_system/file_kind.h"

#include <QFile>

#include <sys/stat.h>

namespace file_system {

QString KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return QStringLiteral("a regular file");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    // Reached by any mode that none of the tests above knows.
    return QStringLiteral("a special file");
}

QString NotARegularFile(mode_t mode)
{
    return QStringLiteral("it is %1, not a regular file").arg(KindOf(mode));
}

std::optional<mode_t> UnreplaceableNode(const QString& fileName)
{
    struct stat status = {};
    // stat follows links, so the target is judged; a failed call gives nothing, as a regular file
    // does.
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_mode;
}

} // namespace file_system
