/*
 * Converts scales to and from text and to the JSON value kept with a picture. ScaleText and
 * ParseScaleText mirror each other: a whole scale is its plain factor, a finer one its numerator
 * over the fixed denominator.
 */
#include "picture/scale_text.h"

#include <QRegularExpression>

using generator::PictureScale;

namespace picture {

namespace {

// Digits only, and few enough that no number in range overflows.
std::optional<int> SmallNumber(const QString& digits)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,6}$"));
    if (!pattern.match(digits).hasMatch())
        return std::nullopt;
    return digits.toInt();
}

} // namespace

QString ScaleText(PictureScale scale)
{
    if (scale.IsWhole())
        return QString::number(scale.WholeFactor());
    return QStringLiteral("%1/%2").arg(scale.Numerator()).arg(PictureScale::Denominator);
}

std::optional<PictureScale> ParseScaleText(const QString& text)
{
    const QString over = QStringLiteral("/%1").arg(PictureScale::Denominator);
    // The suffix decides the form: 235/120 leaves 235 for the numerator, /120 alone leaves nothing
    // and is refused, and 3/60 falls through to the whole form, where the slash fails the digit
    // pattern.
    if (text.endsWith(over)) {
        const std::optional<int> numerator = SmallNumber(text.chopped(over.size()));
        if (!numerator || *numerator < PictureScale::MinNumerator || *numerator > PictureScale::MaxNumerator)
            return std::nullopt;
        return PictureScale::Fine(*numerator);
    }
    const std::optional<int> factor = SmallNumber(text);
    if (!factor || *factor < 1 || *factor > PictureScale::MaxWhole)
        return std::nullopt;
    return PictureScale::Whole(*factor);
}

QString ScaleTextTakes()
{
    // One arg call fills both %2 markers.
    return QStringLiteral("a scale N, 1-%1, or M/%2 for M %3-%4 (the denominator is always %2)")
        .arg(PictureScale::MaxWhole)
        .arg(PictureScale::Denominator)
        .arg(PictureScale::MinNumerator)
        .arg(PictureScale::MaxNumerator);
}

QJsonValue ScaleJson(PictureScale scale)
{
    if (scale.IsWhole())
        return scale.WholeFactor();
    return ScaleText(scale);
}

} // namespace picture
