#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace picture_files {

// Files are put in place whole or not at all: written to a temporary file
// that QSaveFile renames over the target on commit.

[[noreturn]] void FailToWrite(const QString& fileName, const QString& reason);

// What stands at fileName (links followed) that a whole file must not
// replace: "a folder", "a FIFO", "a character device", "a block device" or
// "a socket". Empty when nothing is there yet or it is a regular file.
QString UnreplaceableKind(const QString& fileName);

// Opens the file unbuffered, so that a write failing for want of room fails
// where it is made: a buffer flushed only by commit() fails unnoticed, and
// the truncated file would be put in place. Refuses a target that is not a
// regular file: renaming over a FIFO or a device would replace the node.
void OpenWholeFile(QSaveFile& file);

// Writes all of data, or returns false with the device's errorString()
// giving the system's reason. A write the file system takes only in part is
// carried on with the rest: the next one fails with the reason itself ("No
// space left on device"), where the short write alone carries none.
bool WriteAll(QIODevice& device, QByteArrayView data);

// Writes all of data to the file, or drops the file and throws naming it and
// the system's reason.
void WriteToWholeFile(QSaveFile& file, QByteArrayView data);

void CommitWholeFile(QSaveFile& file);

} // namespace picture_files
