/*
 * Starts the renderer, waits for it and collects its exit code and output, and lists what a folder
 * holds afterwards.
 */
#include "renderer_process.h"

#include <QDir>
#include <QProcess>

RendererRun RunRenderer(const QStringList& arguments, const QString& workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(SELVANTO_RENDER_PROGRAM), arguments);
    RendererRun run;
    // Waits without a time limit. A failed start or a crash keeps exitCode at -1.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
