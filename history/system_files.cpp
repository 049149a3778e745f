/*
 * Creates missing folders and syncs a folder to disk. MakeFolders calls itself on the parent
 * first: with only /a there, /a/b/c gets b made before c.
 */
#include "history/system_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace history {

bool MakeFolders(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    struct stat status = {};
    if (::stat(QFile::encodeName(clean).constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    // Only a missing folder is worth making; other errors go to the caller in errno.
    if (errno != ENOENT)
        return false;
    const QString parent = QFileInfo(clean).path();
    if (parent != clean && !MakeFolders(parent))
        return false;
    // EEXIST counts as success, as another process may have made the folder since the check.
    return ::mkdir(QFile::encodeName(clean).constData(), 0777) == 0 || errno == EEXIST;
}

void SyncFolder(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace history
