#include "picture_metadata.h"

#include "draws_list.h"
#include "seeded_random.h"
#include "utc_clock.h"

#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

[[noreturn]] void Reject(const QString& what)
{
    throw PictureFileError(what);
}

bool ReadFlag(const QJsonObject& params, const QString& key)
{
    const QJsonValue value = params[key];
    if (!value.isBool())
        Reject(QStringLiteral("its parameters need \"%1\" as true or false").arg(key));
    return value.toBool();
}

// A field's value as it stands in the file, for messages.
QString JsonText(const QJsonValue& value)
{
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(list.mid(1, list.size() - 2));
}

// JSON numbers are doubles; a draw or a seed must be one of its integers.
std::optional<qint64> WholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (std::trunc(number) != number || std::abs(number) > 1e15)
        return std::nullopt;
    return static_cast<qint64>(number);
}

std::vector<int> ReadDraws(const QJsonObject& params, RunOptions options)
{
    const std::vector<int> bounds = DrawBounds(options);
    const std::vector<QString> names = DrawNames(options);
    const QJsonValue value = params[QStringLiteral("draws")];
    if (!value.isArray())
        Reject(QStringLiteral("its parameters need \"draws\" as a list of integers"));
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
        if (!draw || *draw < 0 || *draw >= bounds[i])
            Reject(QStringLiteral("its draw %1 (%2) is %3, outside 0-%4")
                       .arg(i + 1)
                       .arg(names[i], JsonText(entry))
                       .arg(bounds[i] - 1));
        draws.push_back(static_cast<int>(*draw));
    }
    return draws;
}

std::optional<std::uint32_t> ReadSeed(const QJsonObject& params)
{
    const QJsonValue value = params[QStringLiteral("seed")];
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const std::optional<qint64> seed = WholeNumber(value);
    if (!seed || *seed < 0 || *seed >= MillisecondsPerDay)
        Reject(QStringLiteral("its parameters need \"seed\" as null or a time of day in milliseconds, 0-%1")
                   .arg(MillisecondsPerDay - 1));
    return static_cast<std::uint32_t>(*seed);
}

// A seed and its draws kept side by side must agree, or the file could be
// drawn two ways.
void CheckSeedDrawsThem(std::uint32_t seed, RunOptions options, const std::vector<int>& draws)
{
    SeededRandom random(seed);
    random.Reseed();
    const std::vector<int> bounds = DrawBounds(options);
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        if (random.Random(bounds[i]) != draws[i])
            Reject(QStringLiteral("its seed %1 does not make its draws").arg(seed));
    }
}

} // namespace

QString SoftwareText()
{
    return QStringLiteral("Selvanto " SELVANTO_VERSION);
}

PictureRecipe RecipeFromParams(const QJsonObject& params)
{
    PictureRecipe recipe;
    recipe.options.extraFormula = ReadFlag(params, QStringLiteral("extra"));
    recipe.options.intensify = ReadFlag(params, QStringLiteral("intensify"));
    recipe.draws = ReadDraws(params, recipe.options);
    recipe.seed = ReadSeed(params);
    if (recipe.seed)
        CheckSeedDrawsThem(*recipe.seed, recipe.options, recipe.draws);
    return recipe;
}

PictureRecipe ReadPictureRecipe(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        Reject(QStringLiteral("cannot read '%1': %2").arg(fileName, file.errorString()));
    QImageReader reader(&file, "png");
    // Otherwise Qt reads a GIF or a JPEG in a file named .png just as well.
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        Reject(QStringLiteral("'%1' is not a PNG file").arg(fileName));
    const QString text = reader.text(QLatin1String(ParametersKeyword));
    if (text.isEmpty())
        Reject(QStringLiteral("'%1' holds no picture parameters: it was not written by Selvanto").arg(fileName));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (!document.isObject())
        Reject(QStringLiteral("the picture parameters in '%1' are not a JSON object").arg(fileName));
    try {
        return RecipeFromParams(document.object());
    } catch (const PictureFileError& fault) {
        Reject(QStringLiteral("'%1' cannot be drawn again: %2").arg(fileName, fault.Message()));
    }
}
