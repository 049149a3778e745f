#pragma once

#include "generator/picture_scale.h"

#include <QJsonValue>
#include <QString>

#include <optional>

namespace picture {

// A scale as the renderer takes it and a picture's parameters keep it: a
// whole scale as its factor, "2", a finer one as its 120ths, "235/120".
QString ScaleText(generator::PictureScale scale);

// Reads N, 1 ... 8, or M/120, M 120 ... 960: ASCII digits only, the
// denominator always 120. Empty for anything else.
std::optional<generator::PictureScale> ParseScaleText(const QString& text);

// What ParseScaleText takes, for the messages that refuse a scale.
QString ScaleTextTakes();

// The parameters' "scale": a whole scale as the integer the files have
// always held, so that every reader of them reads it as before; a finer one
// as the text "M/120", which a reader that knows only whole scales refuses
// instead of drawing the picture at another size.
QJsonValue ScaleJson(generator::PictureScale scale);

} // namespace picture
