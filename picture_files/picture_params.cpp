/*
 * Writes a recipe and the outcome of its run as the JSON object that RecipeFromParams reads back,
 * so field names and value forms must match there.
 */
#include "picture_files/picture_params.h"

#include "picture/scale_text.h"

#include <QJsonArray>

using picture::PictureRecipe;
using picture::RenderedPicture;
using picture::ScaleJson;

namespace picture_files {

QJsonObject PictureParams(const PictureRecipe& recipe, const RenderedPicture& picture)
{
    // Taken from the finished run, not the recipe, so they are there for a seeded picture too.
    QJsonArray draws;
    for (const int draw : picture.draws)
        draws.append(draw);
    QJsonObject params{
        {QStringLiteral("seed"), recipe.seed ? QJsonValue(static_cast<qint64>(*recipe.seed)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("extra"), recipe.options.extraFormula},
        {QStringLiteral("intensify"), recipe.options.intensify},
        {QStringLiteral("scale"), ScaleJson(recipe.options.scale)},
        {QStringLiteral("draws"), draws},
        {QStringLiteral("repaints"), picture.repaints},
        {QStringLiteral("points"), static_cast<qint64>(picture.surface.SetPixelCalls())},
        {QStringLiteral("inside"), static_cast<qint64>(picture.surface.PixelsInside())},
    };
    // Left out for a picture alone, not set to null: ReadWallpaper takes only a missing field as
    // no wallpaper.
    if (recipe.wallpaper)
        params.insert(QStringLiteral("wallpaper"), QJsonArray{recipe.wallpaper->width, recipe.wallpaper->height});
    return params;
}

} // namespace picture_files
