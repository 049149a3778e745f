#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace picture_files {

// Files are put in place whole or not at all: written to a temporary file
// that QSaveFile renames over the target on commit.

[[noreturn]] void FailToWrite(const QString& fileName, const QString& reason);

// Opens the file unbuffered, so that a write failing for want of room fails
// where it is made: a buffer flushed only by commit() fails unnoticed, and
// the truncated file would be put in place. Refuses a name that is not
// UTF-8 (file_system/file_name.h) and a target, its link followed, that is
// not a regular file: renaming over a FIFO or a device would replace the
// node.
void OpenWholeFile(QSaveFile& file);

// Writes all of data to the file, or drops the file and throws naming it and
// the system's reason.
void WriteToWholeFile(QSaveFile& file, QByteArrayView data);

void CommitWholeFile(QSaveFile& file);

} // namespace picture_files
