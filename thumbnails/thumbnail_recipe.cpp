/*
 * Reduces a copy of the recipe, leaving the caller's as it was.
 */
#include "thumbnails/thumbnail_recipe.h"

namespace thumbnails {

picture::PictureRecipe ThumbnailRecipe(const picture::PictureRecipe& recipe)
{
    picture::PictureRecipe thumbnail = recipe;
    thumbnail.options.scale = {};
    thumbnail.wallpaper = std::nullopt;
    // A seed takes precedence over any draws beside it.
    if (thumbnail.seed)
        thumbnail.draws.clear();
    return thumbnail;
}

} // namespace thumbnails
