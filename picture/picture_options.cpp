/*
 * Builds the option table rows that programs share and reads the matching options back from a
 * parsed command line. The names in the rows and the names asked for when reading must stay the
 * same, since only the spelling links them.
 */
#include "picture/picture_options.h"

#include "picture/seed_text.h"

#include <utility>

namespace picture {

OptionRow SeedRow(const QString& help, std::vector<OptionRule> cannotGoWith)
{
    return {.names = {QStringLiteral("seed")},
            .valueName = QStringLiteral("MS"),
            .help = help,
            .takes = SeedTextTakes(),
            .cannotGoWith = std::move(cannotGoWith)};
}

OptionRow ExtraRow(const QString& help, std::vector<OptionRule> cannotGoWith)
{
    return {.names = {QStringLiteral("extra")}, .help = help, .cannotGoWith = std::move(cannotGoWith)};
}

OptionRow IntensifyRow(const QString& help, std::vector<OptionRule> cannotGoWith)
{
    return {.names = {QStringLiteral("intensify")}, .help = help, .cannotGoWith = std::move(cannotGoWith)};
}

OptionRow HelpRow()
{
    return {.names = {QStringLiteral("h"), QStringLiteral("help")}, .help = QStringLiteral("Show this help.")};
}

OptionRow VersionRow()
{
    return {.names = {QStringLiteral("v"), QStringLiteral("version")}, .help = QStringLiteral("Show the program's version.")};
}

std::optional<std::uint32_t> SeedGiven(const CommandLine& line)
{
    // An absent seed stays apart from seed 0; a seed set to empty text goes on to ParseSeedText,
    // which throws.
    if (!line.IsSet(u"seed"))
        return std::nullopt;
    return ParseSeedText(line.Value(u"seed"));
}

generator::RunOptions RunOptionsGiven(const CommandLine& line)
{
    // The two flags fill RunOptions by position, so their order here matters.
    return generator::RunOptions{line.IsSet(u"extra"), line.IsSet(u"intensify")};
}

} // namespace picture
