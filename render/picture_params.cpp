/*
 * Turns a picture's recipe and its drawing results into the JSON object of its parameters.
 */
#include "picture_params.h"

#include <QJsonArray>

QJsonObject PictureParams(const PictureSpec& spec, const RenderedPicture& picture)
{
    QJsonArray draws;
    for (const int draw : picture.draws)
        draws.append(draw);
    // A picture made from draws has a null seed, not a missing key. The casts to qint64 settle
    // which QJsonValue constructor is meant; an unsigned number would leave it ambiguous.
    return {
        {QStringLiteral("seed"), spec.seed ? QJsonValue(static_cast<qint64>(*spec.seed)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("extra"), spec.options.extraFormula},
        {QStringLiteral("intensify"), spec.options.intensify},
        {QStringLiteral("draws"), draws},
        {QStringLiteral("repaints"), picture.repaints},
        {QStringLiteral("points"), static_cast<qint64>(picture.surface.SetPixelCalls())},
        {QStringLiteral("inside"), static_cast<qint64>(picture.surface.PixelsInside())},
    };
}
