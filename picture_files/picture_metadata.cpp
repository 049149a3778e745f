/*
 * Turns a PNG back into the recipe it was drawn from, and refuses one whose parameters are
 * incomplete or contradict each other. ReadPictureRecipe takes the file through its stages in
 * order: name, size, bytes, the text among the PNG chunks, the JSON, the recipe and last the
 * image. RecipeFromParams does the JSON stage and needs no file. Its readers build on each other,
 * since the options fix how many draws there must be and the scale fixes how small a wallpaper may
 * be. A failed check throws PictureFileError, and ReadPictureRecipe adds the file's name where the
 * message lacks it.
 */
#include "picture_files/picture_metadata.h"

#include "picture/draws_list.h"
#include "picture/message_text.h"
#include "picture_files/png_chunks.h"
#include "picture_files/png_image_check.h"
#include "picture_files/whole_file.h"
#include "picture/scale_text.h"
#include "generator/seeded_random.h"
#include "generator/utc_clock.h"

#include "file_system/file_name.h"
#include "file_system/regular_file.h"
#include "file_system/system_reason.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <unistd.h>

using file_system::NameRefusal;
using file_system::RegularFile;
using file_system::SystemReason;
using generator::DrawBounds;
using generator::MillisecondsPerDay;
using generator::PictureScale;
using generator::PixelSize;
using generator::RepaintCount;
using generator::RunOptions;
using generator::SeededRandom;
using picture::DrawNames;
using picture::MaxWallpaperPixels;
using picture::Printable;
using picture::Shortened;
using picture::ParseScaleText;
using picture::PictureRecipe;

namespace picture_files {

namespace {

// A picture Selvanto writes takes well under 2 MB; a file many times that
// size is refused before it is read, whatever it is.
constexpr qint64 MaxPictureFileBytes = 16 * 1024 * 1024;

// Being noreturn, it lets callers go on as if their check had passed, for instance dereferencing
// an optional right after testing it.
[[noreturn]] void Reject(const QString& what)
{
    throw PictureFileError(what);
}

// Reads the file from its start into all of bytes; the reason when it could
// not, or when the file turned out shorter.
std::optional<QString> ReadWhole(int descriptor, QByteArray& bytes)
{
    qsizetype got = 0;
    while (got < bytes.size()) {
        // One call may return fewer bytes than asked for, so each asks for the rest at its own
        // offset: of 100 bytes, after a first read of 60, the next asks for 40 at offset 60. An
        // interrupted call is repeated without moving on.
        const ssize_t read = ::pread(descriptor, bytes.data() + got, static_cast<size_t>(bytes.size() - got), got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return SystemReason();
        // The loop never asks for 0 bytes, so 0 means the end of the file came early. Without this
        // case a file that shrank would keep the loop running for ever.
        if (read == 0)
            return QStringLiteral("it became shorter while it was read");
        got += read;
    }
    return std::nullopt;
}

// A field's value as it stands in the file, for messages.
QString JsonText(const QJsonValue& value)
{
    // QJsonDocument holds an array or an object, not a bare value, so the value is written inside
    // a list and the brackets are cut off again: 7 becomes "[7]" and then "7".
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return Shortened(QString::fromUtf8(list.mid(1, list.size() - 2)));
}

// Names the field, what it must be, and what it is instead.
[[noreturn]] void RejectField(const QString& key, const QString& wanted, const QJsonValue& value)
{
    // All three texts go into one arg call, which fills the places in a single pass, so a "%2"
    // inside the file's own value is left as it stands.
    Reject(QStringLiteral("its parameters need \"%1\" as %2, %3")
               .arg(key, wanted,
                    value.isUndefined() ? QStringLiteral("but it is missing") : QStringLiteral("not ") + JsonText(value)));
}

// Nothing is converted: 1 or "true" is refused. A missing field reads as undefined, which is no
// bool either, and is reported as missing.
bool ReadFlag(const QJsonObject& params, const QString& key)
{
    const QJsonValue value = params[key];
    if (!value.isBool())
        RejectField(key, QStringLiteral("true or false"), value);
    return value.toBool();
}

// JSON numbers are doubles; a draw, a seed or a count must be one of its
// integers.
std::optional<qint64> WholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The limit lies below 2^53, about 9.007e15, up to which a double holds each integer exactly,
    // and it keeps the cast in range. So 3.0 gives 3, while 2.5 and 1e16 give nothing.
    if (std::trunc(number) != number || std::abs(number) > 1e15)
        return std::nullopt;
    return static_cast<qint64>(number);
}

// Returns exactly one draw for each bound of DrawBounds, in the same order; CheckSeedDrawsThem
// relies on that when it indexes the draws by the bounds.
std::vector<int> ReadDraws(const QJsonObject& params, RunOptions options)
{
    const std::vector<int> bounds = DrawBounds(options);
    const std::vector<QString> names = DrawNames(options);
    const QJsonValue value = params[QStringLiteral("draws")];
    if (!value.isArray())
        RejectField(QStringLiteral("draws"), QStringLiteral("a list of integers"), value);
    const QJsonArray list = value.toArray();
    if (static_cast<std::size_t>(list.size()) != bounds.size())
        Reject(QStringLiteral("its parameters hold %1 draws, but a picture %2 takes %3")
                   .arg(list.size())
                   .arg(options.extraFormula ? QStringLiteral("with the extra formula")
                                             : QStringLiteral("without the extra formula"))
                   .arg(bounds.size()));
    std::vector<int> draws;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const QJsonValue entry = list[static_cast<qsizetype>(i)];
        const std::optional<qint64> draw = WholeNumber(entry);
        // Bounds are exclusive: with a bound of 10, the draws 0 to 9 pass and 10 is refused as
        // "outside 0-9". The message counts draws from 1. Staying below an int bound also makes
        // the cast to int exact.
        if (!draw || *draw < 0 || *draw >= bounds[i])
            Reject(QStringLiteral("its draw %1 (%2) is %3, outside 0-%4")
                       .arg(i + 1)
                       .arg(names[i], JsonText(entry))
                       .arg(bounds[i] - 1));
        draws.push_back(static_cast<int>(*draw));
    }
    return draws;
}

// A number is tried first, then a text; a value that fits neither form is refused with both forms
// named.
PictureScale ReadScale(const QJsonObject& params)
{
    const QString key = QStringLiteral("scale");
    const QJsonValue value = params[key];
    if (value.isUndefined())
        return {};
    const std::optional<qint64> factor = WholeNumber(value);
    if (factor && *factor >= 1 && *factor <= PictureScale::MaxWhole)
        return PictureScale::Whole(static_cast<int>(*factor));
    // A text that parses to a whole scale is refused as well, so a whole scale can be given only
    // as a number.
    const std::optional<PictureScale> fine = value.isString() ? ParseScaleText(value.toString()) : std::nullopt;
    if (!fine || fine->IsWhole())
        RejectField(key,
                    QStringLiteral("a whole number, 1-%1, or \"M/%2\" for M %3-%4")
                        .arg(PictureScale::MaxWhole)
                        .arg(PictureScale::Denominator)
                        .arg(PictureScale::MinNumerator)
                        .arg(PictureScale::MaxNumerator),
                    value);
    return *fine;
}

// Missing for a picture alone; a wallpaper holds its picture and no more
// pixels than a picture file may.
std::optional<PixelSize> ReadWallpaper(const QJsonObject& params, PictureScale scale)
{
    const QString key = QStringLiteral("wallpaper");
    const QJsonValue value = params[key];
    if (value.isUndefined())
        return std::nullopt;
    // toArray gives an empty list for a value of another type, so a wrong type, a wrong length and
    // a side that is no whole number all end as -1 and fail the one test below.
    const QJsonArray size = value.toArray();
    const qint64 width = size.size() == 2 ? WholeNumber(size[0]).value_or(-1) : -1;
    const qint64 height = size.size() == 2 ? WholeNumber(size[1]).value_or(-1) : -1;
    const bool holdsPicture = width >= scale.Width() && height >= scale.Height();
    // Each side is held to the limit before the two are multiplied: WholeNumber lets through sides
    // up to 1e15, and the product of two such would overflow 64 bits. The order of the || terms
    // matters.
    if (!holdsPicture || width > MaxWallpaperPixels || height > MaxWallpaperPixels || width * height > MaxWallpaperPixels)
        RejectField(key,
                    QStringLiteral("a width and a height of at least its picture's %1x%2 and at most %3 pixels in all")
                        .arg(scale.Width())
                        .arg(scale.Height())
                        .arg(MaxWallpaperPixels),
                    value);
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<std::uint32_t> ReadSeed(const QJsonObject& params)
{
    const QJsonValue value = params[QStringLiteral("seed")];
    // Only an explicit null means that there is no seed. A missing field is undefined, not null,
    // and goes on to be refused.
    if (value.isNull())
        return std::nullopt;
    const std::optional<qint64> seed = WholeNumber(value);
    if (!seed || *seed < 0 || *seed >= MillisecondsPerDay)
        RejectField(QStringLiteral("seed"),
                    QStringLiteral("null or a time of day in milliseconds, 0-%1").arg(MillisecondsPerDay - 1), value);
    return static_cast<std::uint32_t>(*seed);
}

// A seed and its draws kept side by side must agree, or the file could be
// drawn two ways.
void CheckSeedDrawsThem(std::uint32_t seed, RunOptions options, const std::vector<int>& draws)
{
    // Replays the draws from the seed, one Random call per bound in the order of DrawBounds. The
    // order matters, as the generator carries its state from one call to the next.
    SeededRandom random(seed);
    random.Reseed();
    const std::vector<int> bounds = DrawBounds(options);
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        if (random.Random(bounds[i]) != draws[i])
            Reject(QStringLiteral("its seed %1 does not make its draws").arg(seed));
    }
}

// What the run reported, checked as far as it can be without drawing: every
// run with the same options repaints the same number of times, and only
// set-pixel calls can fall on the picture.
void CheckCounts(const QJsonObject& params, RunOptions options)
{
    const QString repaintsKey = QStringLiteral("repaints");
    const QJsonValue repaints = params[repaintsKey];
    const int expected = RepaintCount(options);
    // An empty optional is unequal to any number, so a missing or fractional count is refused here
    // together with a wrong one.
    if (WholeNumber(repaints) != expected)
        RejectField(repaintsKey,
                    QStringLiteral("%1, the repaints of %2 picture")
                        .arg(expected)
                        .arg(options.intensify ? QStringLiteral("an intensified") : QStringLiteral("a plain")),
                    repaints);

    const QString pointsKey = QStringLiteral("points");
    const QJsonValue points = params[pointsKey];
    const std::optional<qint64> pointCount = WholeNumber(points);
    if (!pointCount || *pointCount < 0)
        RejectField(pointsKey, QStringLiteral("a whole number, 0 or more"), points);

    const QString insideKey = QStringLiteral("inside");
    const QJsonValue inside = params[insideKey];
    const std::optional<qint64> insideCount = WholeNumber(inside);
    // Needs the points already checked, as they are its upper limit: with 500 points, 500 inside
    // pass and 501 do not.
    if (!insideCount || *insideCount < 0 || *insideCount > *pointCount)
        RejectField(insideKey, QStringLiteral("a whole number from 0 to its \"points\", %1").arg(*pointCount), inside);
}

} // namespace

// The two literals are joined when compiled, so SELVANTO_VERSION has to be a string literal
// itself.
QString SoftwareText()
{
    return QStringLiteral("Selvanto " SELVANTO_VERSION);
}

// The order of the steps is fixed by what they need: the wallpaper is measured against the scale,
// the draws against the options, and the seed against draws already known to be of the right
// number.
PictureRecipe RecipeFromParams(const QJsonObject& params)
{
    PictureRecipe recipe;
    recipe.options.extraFormula = ReadFlag(params, QStringLiteral("extra"));
    recipe.options.intensify = ReadFlag(params, QStringLiteral("intensify"));
    recipe.options.scale = ReadScale(params);
    recipe.wallpaper = ReadWallpaper(params, recipe.options.scale);
    recipe.draws = ReadDraws(params, recipe.options);
    recipe.seed = ReadSeed(params);
    if (recipe.seed)
        CheckSeedDrawsThem(*recipe.seed, recipe.options, recipe.draws);
    // The counts are only checked; the recipe does not keep them.
    CheckCounts(params, recipe.options);
    return recipe;
}

PictureRecipe ReadPictureRecipe(const QString& fileName)
{
    // Messages show this printable form, while the file is opened by the name as given.
    const QString name = Printable(fileName);
    if (const std::optional<QString> refusal = NameRefusal(fileName))
        Reject(QStringLiteral("cannot read '%1': %2").arg(name, *refusal));
    const RegularFile file(fileName, O_RDONLY);
    if (file.Refused())
        Reject(QStringLiteral("cannot read '%1': %2").arg(name, *file.Refused()));
    // Comes before the buffer is allocated, so the size on disk cannot ask for more memory than
    // the limit. Shifting by 20 bits turns bytes into MB, here 16.
    if (file.Size() > MaxPictureFileBytes)
        Reject(QStringLiteral("'%1' is larger than %2 MB, too large to be a picture Selvanto wrote")
                   .arg(name)
                   .arg(MaxPictureFileBytes >> 20));
    // The buffer may start uninitialized because ReadWhole either fills all of it or returns a
    // reason, and then it is not used.
    QByteArray bytes(file.Size(), Qt::Uninitialized);
    const std::optional<QString> readError = ReadWhole(file.Get(), bytes);
    if (readError)
        Reject(QStringLiteral("cannot read '%1': %2").arg(name, *readError));
    std::optional<QString> text;
    try {
        // The walk goes on to the IEND chunk even after the text is found, so damage behind the
        // parameters is reported here, before they are parsed.
        text = CheckedPngText(bytes, ParametersKeyword);
    } catch (const PngFault& fault) {
        Reject(QStringLiteral("'%1' %2").arg(name, fault.Reason()));
    }
    if (!text)
        Reject(QStringLiteral("'%1' holds no picture parameters: it was not written by Selvanto").arg(name));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    // Text that does not parse gives a null document, which is no object either, so one test
    // covers both cases.
    if (!document.isObject())
        Reject(QStringLiteral("the picture parameters in '%1' are not a JSON object").arg(name));
    PictureRecipe recipe;
    try {
        // RecipeFromParams knows no file, so its message is caught and thrown again behind the
        // file's name.
        recipe = RecipeFromParams(document.object());
    } catch (const PictureFileError& fault) {
        Reject(QStringLiteral("'%1' cannot be drawn again: %2").arg(name, fault.Message()));
    }
    // The parameters come first: they say what size the image must have,
    // and an image of another size is refused before it costs any inflating.
    try {
        // The image must have the wallpaper's size when there is one, else the picture's own size
        // at its scale.
        CheckPngImage(bytes, recipe.wallpaper.value_or(recipe.options.scale.Size()));
    } catch (const PngFault& fault) {
        Reject(QStringLiteral("'%1' %2").arg(name, fault.Reason()));
    }
    return recipe;
}

} // namespace picture_files
