#pragma once

#include "picture/picture.h"

#include <QJsonObject>

namespace picture_files {

// What made a picture and what it took: the seed (null for explicit draws),
// the options and the scale, the draws in the order made, the repaint requests, the
// set-pixel calls and how many of them fell on the surface, and for a
// wallpaper its width and height. Enough to render the picture again, from
// its seed or from its draws.
QJsonObject PictureParams(const picture::PictureRecipe& recipe, const picture::RenderedPicture& picture);

} // namespace picture_files
