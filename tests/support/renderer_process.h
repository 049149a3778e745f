#pragma once

#include "tests/support/files.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QtGlobal>
#include <QString>
#include <QStringList>

// One run of the real selvanto-render program.
struct RendererRun
{
    int exitCode = -1;
    QByteArray standardOutput;
    QString standardError;
};

// Runs in workingFolder when one is given, else in the tests' own, in the
// tests' environment unless another is given.
RendererRun RunRenderer(const QStringList& arguments, const QString& workingFolder = {},
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Whether the process has its own handler for the signal, as Linux reports
// in the SigCgt mask of /proc/PID/status.
bool CatchesSignal(qint64 processId, int signal);

// The renderer refused its input as it refuses all input: exit status 2,
// nothing on standard output, one line on standard error naming the program.
void ExpectRefusedInOneLine(const RendererRun& run);
