#pragma once

#include "picture.h"

#include <QStringList>

#include <cstdint>
#include <optional>

// What the command line asks the first picture to be; neither means a new
// picture from the clock, as every later one.
struct FirstPicture
{
    // A new picture from this seed.
    std::optional<std::uint32_t> seed;
    // The picture a PNG file written by the program keeps, drawn again.
    std::optional<PictureRecipe> replay;
};

// The first picture the command line asks for. A wrong command line, or a
// file that keeps no picture, is reported on stderr in one line and ends the
// program with status 2 before any window opens.
FirstPicture FirstPictureOf(const QStringList& arguments);

// The program file's name without its folder, cut at the first full stop,
// first letter upper case and the rest lower case.
QString ApplicationTitle(const QString& programFile);
