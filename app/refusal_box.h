#pragma once

#include <QString>

// Shows a refusal the program has said on standard error in a message box
// too, where there is a display: a program started from the desktop has no
// terminal to read it in. Returns when the box is closed, or at once
// without a display.
void ShowRefusalOnTheDesktop(int& argc, char** argv, const QString& message);
