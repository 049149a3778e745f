/*
 * Reads back what a run wrote: a file's bytes, where unreadable and empty look alike, and a
 * folder's entries.
 */
#include "tests/support/files.h"

#include <QDir>
#include <QFile>

QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FolderEntries(const QString& folder)
{
    // The System filter adds what is neither a regular file nor a folder, such as a FIFO or a
    // broken link.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
