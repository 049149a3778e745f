#pragma once

#include "picture/picture.h"

#include <QByteArray>

namespace thumbnails {

// What tells thumbnails apart: the seed, or the draws, and the two options.
// Two recipes with the same key draw the same thumbnail.
QByteArray ThumbnailKey(const picture::PictureRecipe& recipe);

// The recipe a thumbnail is drawn from: the picture alone, at scale 1.
picture::PictureRecipe ThumbnailRecipe(const picture::PictureRecipe& recipe);

} // namespace thumbnails
