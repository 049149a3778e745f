#pragma once

#include <optional>

namespace generator {

// A width and a height in pixels, of a screen or of a file's image.
struct PixelSize
{
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// How much larger than the base picture of 780 x 550 a picture is drawn:
// Numerator() / 120, from 120 / 120 (the base picture) to 960 / 120 (eight
// times it each way). Every base measure times the numerator is a whole
// number of 120ths, so a picture of any scale is a pixel grid with its own
// whole sizes; a whole scale N is the numerator 120 * N.
class PictureScale
{
public:
    static constexpr int BaseWidth = 780;
    static constexpr int BaseHeight = 550;
    static constexpr int Denominator = 120;
    static constexpr int MaxWhole = 8;
    static constexpr int MinNumerator = Denominator;
    static constexpr int MaxNumerator = MaxWhole * Denominator;

    // The base picture.
    constexpr PictureScale() = default;

    // factor must be 1 ... MaxWhole.
    static constexpr PictureScale Whole(int factor) { return PictureScale(factor * Denominator); }
    // numerator must be MinNumerator ... MaxNumerator.
    static constexpr PictureScale Fine(int numerator) { return PictureScale(numerator); }

    // The largest scale whose picture fits in size, if even the base
    // picture does.
    static constexpr std::optional<PictureScale> LargestFitting(PixelSize size)
    {
        for (int numerator = MaxNumerator; numerator >= MinNumerator; --numerator) {
            const PictureScale scale(numerator);
            if (scale.Width() <= size.width && scale.Height() <= size.height)
                return scale;
        }
        return std::nullopt;
    }

    constexpr int Numerator() const { return numerator_; }
    constexpr bool IsWhole() const { return numerator_ % Denominator == 0; }
    // Only for a whole scale.
    constexpr int WholeFactor() const { return numerator_ / Denominator; }

    // A base measure at this scale, rounded down to whole pixels.
    constexpr int Scaled(int baseMeasure) const { return baseMeasure * numerator_ / Denominator; }
    constexpr int Width() const { return Scaled(BaseWidth); }
    constexpr int Height() const { return Scaled(BaseHeight); }
    constexpr PixelSize Size() const { return {Width(), Height()}; }

    friend constexpr bool operator==(PictureScale, PictureScale) = default;

private:
    constexpr explicit PictureScale(int numerator) : numerator_(numerator) {}

    int numerator_ = Denominator;
};

} // namespace generator
