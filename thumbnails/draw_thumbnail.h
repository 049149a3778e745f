#pragma once

#include "picture/picture.h"

#include <QImage>

namespace thumbnails {

// Draws the recipe's picture at scale 1 on the calling thread and shrinks it
// by BrightestOfBlocks: ThumbnailWidth x ThumbnailHeight.
QImage DrawThumbnail(const picture::PictureRecipe& recipe);

} // namespace thumbnails
