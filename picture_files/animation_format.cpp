#include "animation_format.h"

#include <QFileInfo>

std::optional<AnimationFormat> AnimationFormatOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("gif"))
        return AnimationFormat::Gif;
    if (suffix == QLatin1String("webp"))
        return AnimationFormat::WebP;
    return std::nullopt;
}
