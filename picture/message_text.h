#pragma once

#include <QString>

namespace picture {

// Text from outside as it goes inside quotes in a one-line message: control
// characters written as escapes (\n, \t, \x1b), so that a name holding a
// newline cannot split the line or a terminal's escape take effect.
QString Printable(const QString& text);

// The same, cut after its first MessageValueLength characters with the
// whole length said: a value of 60,000 characters is not echoed whole.
QString Shortened(const QString& text);

inline constexpr qsizetype MessageValueLength = 80;

} // namespace picture
