#include "picture_params.h"

#include <QJsonArray>

QJsonObject PictureParams(const PictureRecipe& recipe, const RenderedPicture& picture)
{
    QJsonArray draws;
    for (const int draw : picture.draws)
        draws.append(draw);
    return {
        {QStringLiteral("seed"), recipe.seed ? QJsonValue(static_cast<qint64>(*recipe.seed)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("extra"), recipe.options.extraFormula},
        {QStringLiteral("intensify"), recipe.options.intensify},
        {QStringLiteral("scale"), recipe.options.scale},
        {QStringLiteral("draws"), draws},
        {QStringLiteral("repaints"), picture.repaints},
        {QStringLiteral("points"), static_cast<qint64>(picture.surface.SetPixelCalls())},
        {QStringLiteral("inside"), static_cast<qint64>(picture.surface.PixelsInside())},
    };
}
