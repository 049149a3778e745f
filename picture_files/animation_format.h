#pragma once

#include "generator/picture_scale.h"

#include <QString>

#include <optional>

namespace picture_files {

enum class AnimationFormat { Gif, WebP };

// The format a file name asks for by its extension, .gif or .webp in any
// case; none for any other name.
std::optional<AnimationFormat> AnimationFormatOf(const QString& fileName);

// The largest scale an animation is written at in the format: a larger one
// would take over a minute and hundreds of megabytes (the README gives the
// figures).
int LargestAnimationScale(AnimationFormat format);

// Whether an animation of this scale, whole or fine, is written in the
// format: up to LargestAnimationScale.
bool AnimatesAtScale(AnimationFormat format, generator::PictureScale scale);

// Why an animation of this scale is not written, for a message: "a WebP
// animation is written at scale 1-6, not 8: ...".
QString AnimationScaleRefusal(AnimationFormat format, generator::PictureScale scale);

} // namespace picture_files
