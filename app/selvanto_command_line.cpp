/*
 * Turns the window program's arguments into a WindowCommand, and a seed with its options back into
 * arguments. One option table, built on first use, serves both the parsing and the help text.
 * Parsing answers help and version first, then checks the rules between options, reads the picture
 * options, settles the window id, derives the viewing times from it and reads a picture file last.
 * Faults in the id or the file leave as UsageError, so a caller has one kind of error to report.
 */
#include "app/selvanto_command_line.h"

#include "picture/command_line.h"
#include "picture/option_table.h"
#include "picture/picture_options.h"
#include "picture/usage_error.h"
#include "picture_files/picture_metadata.h"

#include <QFileInfo>

#include <algorithm>

using generator::RunOptions;
using picture::CommandLine;
using picture::OptionRule;
using picture::OptionTable;
using picture::PictureRecipe;
using picture::UsageError;
using picture_files::PictureFileError;
using picture_files::ReadPictureRecipe;

namespace {

// Shared by the option's table row and the error of ParseWindowId, so both describe the same
// format.
QString WindowIdTakes()
{
    return QStringLiteral("an X window id, decimal or 0x hexadecimal");
}

// The name the rules give the picture file on the command line.
const QString PictureFile = QStringLiteral("FILE.png");

OptionTable Table()
{
    // This limit is the constant ViewingOf checks against; the help texts below write theirs out
    // by hand and must be changed along with it.
    const QString secondsTake = QStringLiteral("whole seconds, 0-%1").arg(controller::LongestViewingSeconds);
    OptionTable table;
    table.program = QStringLiteral("selvanto");
    table.description = QStringLiteral("Draws animated pictures of a quadratic map; click the picture for a new one.");
    table.arguments = {.name = PictureFile,
                       .help = QStringLiteral("Draw again the picture a PNG file saved by Selvanto keeps, with its options."),
                       .syntax = QStringLiteral("[FILE.png]"),
                       .most = 1,
                       .tooMany = QStringLiteral("unexpected argument '{argument}': one picture file at most")};
    // A picture file brings its own seed and options.
    const OptionRule keepsItsOwnOptions{{PictureFile},
                                        QStringLiteral("{option} cannot go with a picture file, which keeps its own options")};
    // Pace, slideshow and window-id carry no rule against a picture file, because they change how
    // pictures are shown and not which one is drawn.
    table.options = {
        picture::SeedRow(
            QStringLiteral("Draw the first picture from this UTC time of day in milliseconds, 0-86399999."),
            {{{PictureFile}, QStringLiteral("{option} cannot go with a picture file, which keeps its own seed")}}),
        picture::ExtraRow(QStringLiteral("Tick the first check box (random shape coefficients instead of "
                                         "z^2 + c) for the first picture."),
                          {keepsItsOwnOptions}),
        picture::IntensifyRow(QStringLiteral("Tick the second check box (a longer sweep with deeper orbits) "
                                             "for the first picture."),
                              {keepsItsOwnOptions}),
        {.names = {QStringLiteral("pace")},
         .valueName = QStringLiteral("SECONDS"),
         .help = QStringLiteral("Spread the growth of every picture over about this many seconds, "
                                "0-3600; 0 draws as fast as possible (the default)."),
         .takes = secondsTake},
        {.names = {QStringLiteral("slideshow")},
         .valueName = QStringLiteral("SECONDS"),
         .help = QStringLiteral("Show each finished picture this many seconds, 0-3600, then draw a new one."),
         .takes = secondsTake},
        {.names = {QStringLiteral("window-id")},
         .valueName = QStringLiteral("ID"),
         .help = QStringLiteral("Draw into this X window of another program, decimal or 0x "
                                "hexadecimal, as a screensaver: pictures fill it, grow in %1 s "
                                "and stay %2 s unless --pace or --slideshow say otherwise. "
                                "XSCREENSAVER_WINDOW in the environment does the same.")
                     .arg(controller::ScreensaverViewing.paceSeconds)
                     .arg(controller::ScreensaverViewing.slideshowSeconds),
         .takes = WindowIdTakes()},
        {.names = {QStringLiteral("pictures")},
         .help = QStringLiteral("Open the Pictures window beside the window too: every picture drawn, as thumbnails."),
         .cannotGoWith = {{{QStringLiteral("window-id")},
                           QStringLiteral("{option} cannot go with --window-id, which draws into another program's window")}}},
        picture::HelpRow(),
        picture::VersionRow(),
    };
    return table;
}

// Every option of the window, from which its parsing, --help and the checks
// of options that cannot go together follow.
const OptionTable& WindowOptionTable()
{
    static const OptionTable table = Table();
    return table;
}

PictureRecipe ReplayOf(const QString& fileName)
{
    // The command line's callers expect UsageError, so a file that cannot be replayed is reported
    // as one, with its message kept.
    try {
        return ReadPictureRecipe(fileName);
    } catch (const PictureFileError& fault) {
        throw UsageError(fault.Message());
    }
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
    // Checked by hand because toUInt alone would also take a sign or surrounding spaces. The test
    // for emptiness is needed too: all_of is true of no digits, as in a bare "0x".
    bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isDigit);
    // "0x1A" leaves "1A", read in base 16 as 26. A number past 32 bits, such as 4294967296, makes
    // toUInt clear ok.
    const std::uint32_t id = ok ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
    // One arg call fills all four places at once, so a "%1" within the user's text is left as
    // typed.
    if (!ok || id == 0)
        throw UsageError(QStringLiteral("%1 %2 %3, not '%4'").arg(source, verb, WindowIdTakes(), text));
    return id;
}

controller::ViewingChoices ViewingOf(const CommandLine& line, std::optional<std::uint32_t> windowId)
{
    // The window id picks the starting values, and each option then replaces only its own: with a
    // window id, a pace of 5 leaves the screensaver's slideshow time as it was.
    controller::ViewingChoices viewing = windowId ? controller::ScreensaverViewing : controller::ViewingChoices{};
    if (line.IsSet(u"pace"))
        viewing.paceSeconds = static_cast<int>(line.Number(u"pace", 0, controller::LongestViewingSeconds));
    // Being given is what counts, not the number: 0 seconds still turns the slideshow on.
    if (line.IsSet(u"slideshow")) {
        viewing.slideshow = true;
        viewing.slideshowSeconds = static_cast<int>(line.Number(u"slideshow", 0, controller::LongestViewingSeconds));
    }
    return viewing;
}

} // namespace

WindowCommand ParseWindowCommandLine(const QStringList& arguments, const QString& screensaverWindow)
{
    const CommandLine line(WindowOptionTable(), arguments);
    WindowCommand command;
    // Answered before the rules are checked, so a forbidden combination does not hide the help.
    // Help wins when both are given.
    if (line.IsSet(u"help") || line.IsSet(u"version")) {
        command.action = line.IsSet(u"help") ? WindowAction::ShowHelp : WindowAction::ShowVersion;
        return command;
    }
    line.CheckTheRules();
    command.first.options = picture::RunOptionsGiven(line);
    command.first.seed = picture::SeedGiven(line);
    // The environment's value is not even parsed when the option is given, so a malformed one
    // cannot stop the program then.
    if (line.IsSet(u"window-id"))
        command.windowId = ParseWindowId(line.Value(u"window-id"), line.Typed(u"window-id"), QStringLiteral("takes"));
    else if (!screensaverWindow.isEmpty())
        command.windowId = ParseWindowId(screensaverWindow, QStringLiteral("XSCREENSAVER_WINDOW"), QStringLiteral("holds"));
    // Needs the window id settled above, from whichever source it came.
    command.viewing = ViewingOf(line, command.windowId);
    command.showPictures = line.IsSet(u"pictures");
    // The file is opened only once everything else has been accepted. The table allows one
    // argument at most, so the first is the only one.
    if (!line.Arguments().isEmpty())
        command.first.replay = ReplayOf(line.Arguments().constFirst());
    return command;
}

// Passes no screensaver window, so the id can come only from the arguments. With help or version
// asked for, the result is an empty FirstPicture.
FirstPicture FirstPictureOf(const QStringList& arguments)
{
    return ParseWindowCommandLine(arguments).first;
}

// Seed 123 with only the extra formula gives "--seed 123 --extra". The program name is not
// included, and ParseWindowCommandLine expects it in front.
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
    return picture::HelpText(WindowOptionTable());
}

QString ApplicationTitle(const QString& programFile)
{
    // "/opt/SELVANTO.bin.old" becomes "SELVANTO" here and "Selvanto" below. A name that begins
    // with a full stop gives an empty title.
    const QString name = QFileInfo(programFile).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}
