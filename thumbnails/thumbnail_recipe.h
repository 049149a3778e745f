#pragma once

#include "picture/picture.h"

namespace thumbnails {

// The recipe a thumbnail is drawn from: the picture alone, at scale 1,
// from its seed when it has one.
picture::PictureRecipe ThumbnailRecipe(const picture::PictureRecipe& recipe);

} // namespace thumbnails
