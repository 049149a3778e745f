#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

namespace file_system {

// What a node is, in the words every message uses: "a regular file",
// "a folder", "a FIFO", "a character device", "a block device",
// "a socket" or "a special file".
QString KindOf(mode_t mode);

// "it is a FIFO, not a regular file", the reason a node cannot be read as a
// file (a FIFO would block its reader for good) or replaced by one.
QString NotARegularFile(mode_t mode);

// What stands at fileName, its link followed, when that is not a regular
// file: renaming a new file over it would replace the node itself, a device
// of the whole system if the link leads to one. Nothing when the name is
// free or names a regular file.
std::optional<mode_t> UnreplaceableNode(const QString& fileName);

} // namespace file_system
