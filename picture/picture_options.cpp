#include "picture/picture_options.h"

#include "picture/seed_text.h"

namespace picture {

PictureOptions::PictureOptions(const QString& seedDescription, const QString& extraDescription,
                               const QString& intensifyDescription)
    : seed(QStringLiteral("seed"), seedDescription, QStringLiteral("MS")),
      extra(QStringLiteral("extra"), extraDescription),
      intensify(QStringLiteral("intensify"), intensifyDescription),
      help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")),
      version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the program's version."))
{
}

std::optional<std::uint32_t> PictureOptions::SeedGiven(const QCommandLineParser& parser) const
{
    if (!parser.isSet(seed))
        return std::nullopt;
    return ParseSeedText(parser.value(seed));
}

generator::RunOptions PictureOptions::RunOptionsGiven(const QCommandLineParser& parser) const
{
    return generator::RunOptions{parser.isSet(extra), parser.isSet(intensify)};
}

} // namespace picture
