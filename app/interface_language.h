#pragma once

#include <QLocale>

namespace app {

// Puts the window's texts, and those of Qt's own dialogs, in the locale's
// language where a translation exists, in English otherwise. Replaces what
// an earlier call put in place.
void UseLanguage(const QLocale& locale);

} // namespace app
