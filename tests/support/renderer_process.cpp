/*
 * Starts the renderer as a separate process, waits for it and collects what it said, and offers
 * checks on a process's signal handlers and on a refused run.
 */
#include "tests/support/renderer_process.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

RendererRun RunRenderer(const QStringList& arguments, const QString& workingFolder,
                        const QProcessEnvironment& environment)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SELVANTO_RENDER_PROGRAM), arguments);
    RendererRun run;
    // Waits without a time limit. A program that cannot start or that crashes leaves the default
    // exit code -1 and empty output, which no normal exit gives.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool CatchesSignal(qint64 processId, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
    }
    return false;
}

void ExpectRefusedInOneLine(const RendererRun& run)
{
    // Status 2 sets refused input apart from a failed write, which ends with 1.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.standardOutput.isEmpty());
    EXPECT_TRUE(run.standardError.startsWith(QStringLiteral("selvanto-render: "))) << qPrintable(run.standardError);
    EXPECT_EQ(run.standardError.count(QLatin1Char('\n')), 1) << qPrintable(run.standardError);
}
