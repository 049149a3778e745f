/*
 * Renders the reduced recipe and shrinks the result.
 */
#include "thumbnails/draw_thumbnail.h"

#include "thumbnails/brightest_shrink.h"
#include "thumbnails/thumbnail_recipe.h"

namespace thumbnails {

QImage DrawThumbnail(const picture::PictureRecipe& recipe)
{
    // Held in a local, so that the surface outlives the pointer Bits gives.
    const picture::RenderedPicture drawn = picture::RenderPicture(ThumbnailRecipe(recipe));
    return BrightestOfBlocks(drawn.surface.Bits(), drawn.surface.Width(), drawn.surface.Height());
}

} // namespace thumbnails
