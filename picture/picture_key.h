#pragma once

#include "picture/picture.h"

#include <QByteArray>

namespace picture {

// What tells pictures apart whatever size they are drawn at: the seed, or
// the draws, and the two options. Two recipes with the same key draw the
// same picture; one with a seed keys by the seed alone, whether its draws
// are filled in or not.
QByteArray PictureKey(const PictureRecipe& recipe);

} // namespace picture
