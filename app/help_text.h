#pragma once

#include <QString>

namespace app {

// Every key and mouse action of the window, as a table for the Keys box.
// A new key is added to the one list behind it.
QString KeysHelpText();

// The program, its version and what the two check boxes do, for the About box.
QString AboutText();

// How to read the window's manual page from where the program runs.
QString ManualCommand();

// What each check box does, in the user's language, for its tooltip: the
// captions stay Russian in every language.
QString ExtraFormulaTip();
QString IntensifyTip();

} // namespace app
