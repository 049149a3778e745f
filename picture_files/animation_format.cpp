/*
 * Maps file names to animation formats and sets how large each format may be drawn.
 * AnimatesAtScale and the refusal message both take their limit from LargestAnimationScale, so a
 * change there reaches both.
 */
#include "picture_files/animation_format.h"

#include "picture/scale_text.h"

#include <QFileInfo>

using generator::PictureScale;
using picture::ScaleText;

namespace picture_files {

std::optional<AnimationFormat> AnimationFormatOf(const QString& fileName)
{
    // Takes what follows the last dot, so growth.webp.GIF is a GIF.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("gif"))
        return AnimationFormat::Gif;
    if (suffix == QLatin1String("webp"))
        return AnimationFormat::WebP;
    return std::nullopt;
}

int LargestAnimationScale(AnimationFormat format)
{
    return format == AnimationFormat::WebP ? 6 : 8;
}

bool AnimatesAtScale(AnimationFormat format, PictureScale scale)
{
    // Comparing 120ths lets fine scales be judged exactly: for WebP the limit is 720, so 721/120
    // is refused.
    return scale.Numerator() <= PictureScale::Whole(LargestAnimationScale(format)).Numerator();
}

QString AnimationScaleRefusal(AnimationFormat format, PictureScale scale)
{
    const bool webp = format == AnimationFormat::WebP;
    return QStringLiteral("a %1 animation is written at scale 1-%2, not %3: a larger one would take over a minute and "
                          "hundreds of MB")
               .arg(webp ? QStringLiteral("WebP") : QStringLiteral("GIF"))
               .arg(LargestAnimationScale(format))
               .arg(ScaleText(scale));
}

} // namespace picture_files
