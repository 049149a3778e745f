#pragma once

#include <QStringList>

namespace render {

// How the renderer ends: every picture rendered, one that could not be
// written, or bad input with nothing written. Stopped by a signal, it ends
// with 128 + the signal's number, as a shell reports a process the signal
// ended.
enum class ExitStatus { Rendered = 0, NotWritten = 1, BadInput = 2, StoppedBySignal = 128 };

// The whole program between its start and its exit status: reads the
// arguments (the program name first), renders what they ask for, and says
// any failure in one line on standard error. Needs a QCoreApplication.
int RendererMain(const QStringList& arguments);

} // namespace render
