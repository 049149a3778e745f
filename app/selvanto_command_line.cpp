#include "app/selvanto_command_line.h"

#include "picture/command_line_checks.h"
#include "picture_files/picture_metadata.h"
#include "picture/picture_options.h"
#include "picture/seed_text.h"
#include "picture/usage_error.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

using generator::RunOptions;
using picture::HelpTextOf;
using picture::PictureOptions;
using picture::PictureRecipe;
using picture::RejectMissingValues;
using picture::RejectRepeated;
using picture::RejectUnparsed;
using picture::SeedTextTakes;
using picture::Shown;
using picture::UsageError;
using picture_files::PictureFileError;
using picture_files::ReadPictureRecipe;

namespace {

struct WindowOptions : picture::PictureOptions
{
    QCommandLineOption pace{QStringLiteral("pace"),
                            QStringLiteral("Spread the growth of every picture over about this many seconds, "
                                           "0-3600; 0 draws as fast as possible (the default)."),
                            QStringLiteral("SECONDS")};
    QCommandLineOption slideshow{QStringLiteral("slideshow"),
                                 QStringLiteral("Show each finished picture this many seconds, 0-3600, then draw "
                                                "a new one."),
                                 QStringLiteral("SECONDS")};
    QCommandLineOption windowId{QStringLiteral("window-id"),
                                QStringLiteral("Draw into this X window of another program, decimal or 0x "
                                               "hexadecimal, as a screensaver: pictures fill it, grow in %1 s "
                                               "and stay %2 s unless --pace or --slideshow say otherwise. "
                                               "XSCREENSAVER_WINDOW in the environment does the same.")
                                    .arg(controller::ScreensaverViewing.paceSeconds)
                                    .arg(controller::ScreensaverViewing.slideshowSeconds),
                                QStringLiteral("ID")};

    explicit WindowOptions(QCommandLineParser& parser)
        : PictureOptions(QStringLiteral("Draw the first picture from this UTC time of day in milliseconds, "
                                        "0-86399999."),
                         QStringLiteral("Tick the first check box (random shape coefficients instead of "
                                        "z^2 + c) for the first picture."),
                         QStringLiteral("Tick the second check box (a longer sweep with deeper orbits) "
                                        "for the first picture."))
    {
        parser.setApplicationDescription(
            QStringLiteral("Draws animated pictures of a quadratic map; click the picture for a new one."));
        parser.addOptions({seed, extra, intensify, pace, slideshow, windowId, help, version});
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

QString SecondsTake()
{
    return QStringLiteral("whole seconds, 0-%1").arg(controller::LongestViewingSeconds);
}

QString WindowIdTakes()
{
    return QStringLiteral("an X window id, decimal or 0x hexadecimal");
}

// Digits only, like a seed: no sign, no spaces, no fraction.
int ParseSeconds(const QString& text, const QString& option)
{
    bool ok = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int seconds = ok ? text.toInt(&ok) : 0;
    if (!ok || seconds > controller::LongestViewingSeconds)
        throw UsageError(QStringLiteral("%1 takes %2, not '%3'").arg(option, SecondsTake(), text));
    return seconds;
}

// Screensaver daemons write the id in hexadecimal with 0x, people often in
// decimal as xwininfo prints both. No window has id 0.
std::uint32_t ParseWindowId(const QString& text, const QString& source, const QString& verb)
{
    const bool hex = text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"));
    const QString digits = hex ? text.mid(2) : text;
    const auto isDigit = [hex](QChar c) {
        return (c >= u'0' && c <= u'9') || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
    };
    bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isDigit);
    const std::uint32_t id = ok ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
    if (!ok || id == 0)
        throw UsageError(QStringLiteral("%1 %2 %3, not '%4'").arg(source, verb, WindowIdTakes(), text));
    return id;
}

} // namespace

WindowCommand ParseWindowCommandLine(const QStringList& arguments, const QString& screensaverWindow)
{
    QCommandLineParser parser;
    const WindowOptions options(parser);
    RejectMissingValues(arguments, {{&options.seed, SeedTextTakes()},
                                    {&options.pace, SecondsTake()},
                                    {&options.slideshow, SecondsTake()},
                                    {&options.windowId, WindowIdTakes()}});
    if (!parser.parse(arguments))
        RejectUnparsed(parser);
    WindowCommand command;
    if (parser.isSet(options.help) || parser.isSet(options.version)) {
        command.action = parser.isSet(options.help) ? WindowAction::ShowHelp : WindowAction::ShowVersion;
        return command;
    }
    RejectRepeated(parser, {&options.seed, &options.extra, &options.intensify, &options.pace, &options.slideshow,
                            &options.windowId});
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        throw UsageError(QStringLiteral("unexpected argument '%1': one picture file at most").arg(files[1]));
    if (!files.isEmpty() && parser.isSet(options.seed))
        throw UsageError(QStringLiteral("--seed cannot go with a picture file, which keeps its own seed"));
    for (const QCommandLineOption* option : {&options.extra, &options.intensify}) {
        if (!files.isEmpty() && parser.isSet(*option))
            throw UsageError(QStringLiteral("%1 cannot go with a picture file, which keeps its own options").arg(Shown(*option)));
    }

    command.first.options = options.RunOptionsGiven(parser);
    command.first.seed = options.SeedGiven(parser);
    if (parser.isSet(options.windowId))
        command.windowId = ParseWindowId(parser.value(options.windowId), Shown(options.windowId), QStringLiteral("takes"));
    else if (!screensaverWindow.isEmpty())
        command.windowId = ParseWindowId(screensaverWindow, QStringLiteral("XSCREENSAVER_WINDOW"), QStringLiteral("holds"));
    if (command.windowId)
        command.viewing = controller::ScreensaverViewing;
    if (parser.isSet(options.pace))
        command.viewing.paceSeconds = ParseSeconds(parser.value(options.pace), Shown(options.pace));
    if (parser.isSet(options.slideshow)) {
        command.viewing.slideshow = true;
        command.viewing.slideshowSeconds = ParseSeconds(parser.value(options.slideshow), Shown(options.slideshow));
    }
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
    return HelpTextOf(parser, QStringLiteral("selvanto"));
}

QString ApplicationTitle(const QString& programFile)
{
    const QString name = QFileInfo(programFile).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}
