#pragma once

#include <QString>

#include <optional>

enum class AnimationFormat { Gif, WebP };

// The format a file name asks for by its extension, .gif or .webp in any
// case; none for any other name.
std::optional<AnimationFormat> AnimationFormatOf(const QString& fileName);
