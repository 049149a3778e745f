#pragma once

#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

namespace history {

// Thin, checked wrappers of the system calls the history files are written
// with, and the words for what went wrong.

// The last system call's reason, in the system's words.
QString SystemReason();

// "it is a FIFO", "it is a folder", ... for a file that is not a regular
// one and so could block a reader forever or never hold a line.
QString NotARegularFile(mode_t mode);

// Writes every byte, going on after a short write; false with errno set.
bool WriteAll(int descriptor, QByteArrayView bytes);

// Makes the folder and every missing folder above it; false with errno set.
bool MakeFolders(const QString& folder);

// Syncs a folder, so that a file renamed into it stays there after a crash.
void SyncFolder(const QString& folder);

} // namespace history
