#pragma once

#include <QSaveFile>
#include <QString>

// Files are put in place whole or not at all: written to a temporary file
// that QSaveFile renames over the target on commit.

[[noreturn]] void FailToWrite(const QString& fileName, const QString& reason);

// Opens the file unbuffered, so that a write failing for want of room fails
// where it is made: a buffer flushed only by commit() fails unnoticed, and
// the truncated file would be put in place.
void OpenWholeFile(QSaveFile& file);

void CommitWholeFile(QSaveFile& file);
