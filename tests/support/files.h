#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A file's bytes, or none when it cannot be read.
QByteArray FileBytes(const QString& fileName);

// Every entry of a folder, hidden ones included: what a run left behind.
QStringList FolderEntries(const QString& folder);
