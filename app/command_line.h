#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>

// The seed of the first picture, if the command line gives one, so a picture
// can be drawn again. A wrong command line is reported on stderr and ends the
// program with status 2 before any window opens.
std::optional<std::uint32_t> FirstPictureSeed(const QStringList& arguments);

// The program file's name without its folder, cut at the first full stop,
// first letter upper case and the rest lower case.
QString ApplicationTitle(const QString& programFile);
