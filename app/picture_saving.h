#pragma once

#include "picture/picture.h"

#include <QByteArray>
#include <QString>

namespace app {

// The name a saved picture or animation is offered under:
// selvanto-<seed>.<suffix>, or selvanto.<suffix> for a picture without seed;
// a picture larger than the window's has its size in pixels after the seed,
// selvanto-<seed>-3120x2200.<suffix>.
QString ProposedFileName(const picture::PictureRecipe& picture, const QString& suffix);

// One line naming the picture's seed, or its draws when it has none, and
// its options.
QString PictureDescription(const picture::PictureRecipe& picture);

// Writes the picture as the renderer does: the same pixels and the same
// parameters, the file complete or not at all. Throws std::runtime_error
// naming the file and the reason.
void SavePictureFile(const picture::PictureRecipe& picture, const QString& fileName);

// The bytes SavePictureFile writes, for the clipboard.
QByteArray PicturePng(const picture::PictureRecipe& picture);

} // namespace app
