#pragma once

#include "picture.h"

#include <QJsonObject>
#include <QString>

#include <stdexcept>

// The PNG text chunks of every picture the program writes. The parameters are
// the JSON object that --params prints, so a picture found later can be drawn
// again; the keyword names the program, as other programs keep their own
// parameters under their own keywords. Qt's PNG writer files a keyword with a
// space under "Description", hence the hyphen.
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

// What the parameters say to draw: the options, and the seed when they have
// one, else the draws. A seed must draw exactly the draws kept beside it.
// Throws PictureFileError naming the first field that is missing, of the
// wrong type or out of range.
PictureRecipe RecipeFromParams(const QJsonObject& params);

// The picture a PNG the program wrote was drawn from. Throws PictureFileError
// naming the file and what is wrong with it.
PictureRecipe ReadPictureRecipe(const QString& fileName);
