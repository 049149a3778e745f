#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of the real selvanto-render program.
struct RendererRun
{
    int exitCode = -1;
    QByteArray standardOutput;
    QString standardError;
};

// Runs in workingFolder when one is given, else in the tests' own.
RendererRun RunRenderer(const QStringList& arguments, const QString& workingFolder = {});

// Every entry of a folder, hidden ones included: what a run left behind.
QStringList FolderEntries(const QString& folder);
