#pragma once

#include "app/export_job.h"
#include "app/tform1.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// What the tests of the window's background saves look at: the file written,
// what else the folder holds, and whether a save is still under way.

inline QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList FolderEntries(const QTemporaryDir& folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

inline bool Exporting(const TForm1& form)
{
    return !form.findChildren<ExportJob*>().isEmpty();
}
