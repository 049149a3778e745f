#include "selvanto_command_line.h"

#include "picture_metadata.h"
#include "utc_clock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int UsageError = 2;

[[noreturn]] void FailUsage(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    std::exit(UsageError);
}

std::uint32_t SeedOf(const QString& text)
{
    bool isNumber = false;
    const uint seed = text.toUInt(&isNumber);
    if (!isNumber || seed >= MillisecondsPerDay)
        FailUsage(QCoreApplication::translate("main", "--seed takes a whole number of milliseconds 0 ... %1, not \"%2\"")
                      .arg(MillisecondsPerDay - 1)
                      .arg(text));
    return seed;
}

PictureRecipe ReplayOf(const QString& fileName)
{
    try {
        return ReadPictureRecipe(fileName);
    } catch (const PictureFileError& fault) {
        FailUsage(fault.Message());
    }
}

} // namespace

FirstPicture FirstPictureOf(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Draws animated pictures of a quadratic map; click the picture for a new one."));
    parser.addHelpOption();
    const QCommandLineOption seedOption(
        QStringLiteral("seed"),
        QCoreApplication::translate("main", "Draw the first picture from this UTC time of day in milliseconds, 0 ... %1.")
            .arg(MillisecondsPerDay - 1),
        QStringLiteral("MS"));
    parser.addOption(seedOption);
    parser.addPositionalArgument(
        QStringLiteral("FILE.png"),
        QCoreApplication::translate("main", "Draw again the picture a PNG file saved by Selvanto keeps, with its options."),
        QStringLiteral("[FILE.png]"));

    if (!parser.parse(arguments))
        FailUsage(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        FailUsage(QCoreApplication::translate("main", "unexpected argument \"%1\": one picture file at most").arg(files[1]));
    if (!files.isEmpty() && parser.isSet(seedOption))
        FailUsage(QCoreApplication::translate("main", "--seed cannot go with a picture file, which keeps its own seed"));

    FirstPicture first;
    if (parser.isSet(seedOption))
        first.seed = SeedOf(parser.value(seedOption));
    if (!files.isEmpty())
        first.replay = ReplayOf(files.first());
    return first;
}

QString ApplicationTitle(const QString& programFile)
{
    const QString name = QFileInfo(programFile).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}
