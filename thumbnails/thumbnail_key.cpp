/*
 * Builds a text key from what defines a thumbnail and reduces a recipe to those same parts. Seed
 * 1000 with only the extra formula gives s1000x-.
 */
#include "thumbnails/thumbnail_key.h"

namespace thumbnails {

QByteArray ThumbnailKey(const picture::PictureRecipe& recipe)
{
    QByteArray key;
    if (recipe.seed) {
        key = "s" + QByteArray::number(*recipe.seed);
    } else {
        key = "d";
        // The comma after each draw keeps 1, 23 apart from 12, 3.
        for (const int draw : recipe.draws)
            key += QByteArray::number(draw) + ',';
    }
    key += recipe.options.extraFormula ? 'x' : '-';
    key += recipe.options.intensify ? 'i' : '-';
    return key;
}

picture::PictureRecipe ThumbnailRecipe(const picture::PictureRecipe& recipe)
{
    picture::PictureRecipe thumbnail = recipe;
    thumbnail.options.scale = {};
    thumbnail.wallpaper = std::nullopt;
    if (thumbnail.seed)
        thumbnail.draws.clear();
    return thumbnail;
}

} // namespace thumbnails
