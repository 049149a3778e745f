#include "selvanto_command_line.h"

#include "command_line_checks.h"
#include "picture_metadata.h"
#include "seed_text.h"
#include "usage_error.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

namespace {

struct WindowOptions
{
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("Draw the first picture from this UTC time of day in milliseconds, "
                                           "0-86399999."),
                            QStringLiteral("MS")};
    QCommandLineOption extra{QStringLiteral("extra"),
                             QStringLiteral("Tick the first check box (random shape coefficients instead of "
                                            "z^2 + c) for the first picture.")};
    QCommandLineOption intensify{QStringLiteral("intensify"),
                                 QStringLiteral("Tick the second check box (a longer sweep with deeper orbits) "
                                                "for the first picture.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's version.")};

    explicit WindowOptions(QCommandLineParser& parser)
    {
        parser.setApplicationDescription(
            QStringLiteral("Draws animated pictures of a quadratic map; click the picture for a new one."));
        parser.addOptions({seed, extra, intensify, help, version});
        parser.addPositionalArgument(
            QStringLiteral("FILE.png"),
            QStringLiteral("Draw again the picture a PNG file saved by Selvanto keeps, with its options."),
            QStringLiteral("[FILE.png]"));
    }
};

PictureRecipe ReplayOf(const QString& fileName)
{
    try {
        return ReadPictureRecipe(fileName);
    } catch (const PictureFileError& fault) {
        throw UsageError(fault.Message());
    }
}

} // namespace

WindowCommand ParseWindowCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const WindowOptions options(parser);
    RejectMissingValues(arguments, {{&options.seed, SeedTextTakes()}});
    if (!parser.parse(arguments))
        RejectUnparsed(parser);
    if (parser.isSet(options.help))
        return {WindowAction::ShowHelp, {}};
    if (parser.isSet(options.version))
        return {WindowAction::ShowVersion, {}};
    RejectRepeated(parser, {&options.seed, &options.extra, &options.intensify});
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        throw UsageError(QStringLiteral("unexpected argument '%1': one picture file at most").arg(files[1]));
    if (!files.isEmpty() && parser.isSet(options.seed))
        throw UsageError(QStringLiteral("--seed cannot go with a picture file, which keeps its own seed"));
    for (const QCommandLineOption* option : {&options.extra, &options.intensify}) {
        if (!files.isEmpty() && parser.isSet(*option))
            throw UsageError(QStringLiteral("%1 cannot go with a picture file, which keeps its own options").arg(Shown(*option)));
    }

    WindowCommand command;
    command.first.options = RunOptions{parser.isSet(options.extra), parser.isSet(options.intensify)};
    if (parser.isSet(options.seed))
        command.first.seed = ParseSeedText(parser.value(options.seed));
    if (!files.isEmpty())
        command.first.replay = ReplayOf(files.first());
    return command;
}

FirstPicture FirstPictureOf(const QStringList& arguments)
{
    return ParseWindowCommandLine(arguments).first;
}

QStringList PictureArguments(std::uint32_t seed, RunOptions options)
{
    QStringList arguments{QStringLiteral("--seed"), QString::number(seed)};
    if (options.extraFormula)
        arguments.append(QStringLiteral("--extra"));
    if (options.intensify)
        arguments.append(QStringLiteral("--intensify"));
    return arguments;
}

QString WindowHelpText()
{
    QCommandLineParser parser;
    const WindowOptions options(parser);
    // The parser names the program after the application object, which the
    // help does not wait for.
    const QString text = parser.helpText();
    return QStringLiteral("Usage: selvanto") + text.mid(text.indexOf(QLatin1String(" [options]")));
}

QString ApplicationTitle(const QString& programFile)
{
    const QString name = QFileInfo(programFile).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}
