#pragma once

#include <QString>

namespace history {

// The folders the history files are written in.

// Makes the folder and every missing folder above it; false with errno set.
bool MakeFolders(const QString& folder);

// Syncs a folder, so that a file renamed into it stays there after a crash.
void SyncFolder(const QString& folder);

} // namespace history
