#pragma once

#include "picture/picture.h"

#include <QJsonObject>
#include <QString>

#include <stdexcept>

namespace picture_files {

// The PNG text chunks of every picture the program writes. The parameters are
// the JSON object that --params prints, so a picture found later can be drawn
// again; the keyword names the program, as other programs keep their own
// parameters under their own keywords. The hyphen stays from the first files,
// written by Qt's PNG writer, which filed a keyword with a space under
// "Description".
inline constexpr char SoftwareKeyword[] = "Software";
inline constexpr char ParametersKeyword[] = "Selvanto-Parameters";

// "Selvanto" and the program's version.
QString SoftwareText();

// A picture file that cannot be drawn again: not readable, not a PNG, or
// without usable parameters. The message says which, in words a user can act
// on, without naming any command-line option.
class PictureFileError : public std::runtime_error
{
public:
    explicit PictureFileError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString Message() const { return QString::fromStdString(what()); }
};

// What the parameters say to draw: the options and the scale, and the seed
// when they have one, else the draws, and a wallpaper's size. The scale may
// be missing, as in the files written before pictures came in more than one
// size, and is then 1; it is a whole number 1-8 or the text "M/120" of a
// finer one. The wallpaper's size is there only for a wallpaper. The other
// seven fields PictureParams writes must be there:
// a seed must be null or draw exactly the draws kept beside it, the repaints
// must be those of a run with the options, and the points and those inside
// whole numbers with no more inside than points. Other fields are passed
// over. Throws PictureFileError naming the first field that is missing, of
// the wrong type or out of range, and what it holds.
picture::PictureRecipe RecipeFromParams(const QJsonObject& params);

// The picture a PNG the program wrote was drawn from. The file is read within
// fixed bounds (png_chunks.h, png_image_check.h): its size, the text of its
// parameters, the image data inflated. Throws PictureFileError naming the
// file and, in one line, what is wrong with it.
picture::PictureRecipe ReadPictureRecipe(const QString& fileName);

} // namespace picture_files
