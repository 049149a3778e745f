/*
 * Reads the first picture's seed from the command line and forms the title from the program's file
 * name. A malformed command line goes through FailUsage, which does not return, so the code after
 * each check can rely on what was checked.
 */
#include "command_line.h"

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

} // namespace

std::optional<std::uint32_t> FirstPictureSeed(const QStringList& arguments)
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

    // parse() just reports an error, where process() would end the program with a status of its
    // own instead of UsageError.
    if (!parser.parse(arguments))
        FailUsage(parser.errorText());
    // showHelp prints the help and exits, so nothing below runs after it.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (!parser.positionalArguments().isEmpty())
        FailUsage(QCoreApplication::translate("main", "unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    if (!parser.isSet(seedOption))
        return std::nullopt;

    const QString text = parser.value(seedOption);
    bool isNumber = false;
    const uint seed = text.toUInt(&isNumber);
    // Text such as "-1", "12x" or a number too large for uint leaves isNumber false;
    // MillisecondsPerDay itself is already out of range.
    if (!isNumber || seed >= MillisecondsPerDay)
        FailUsage(QCoreApplication::translate("main", "--seed takes a whole number of milliseconds 0 ... %1, not \"%2\"")
                      .arg(MillisecondsPerDay - 1)
                      .arg(text));
    return seed;
}

QString ApplicationTitle(const QString& programFile)
{
    // For "/opt/fOO.bar.exe" the file name is "fOO.bar.exe", the part before the first full stop
    // "fOO", and the title "Foo".
    const QString name = QFileInfo(programFile).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}
