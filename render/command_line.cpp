/*
 * Turns the renderer's arguments into a Command: show the help, show the version, or render a
 * checked RenderRequest. One options object registers every option with a Qt parser and is then
 * used to query it, so the help text and the reading share the same definitions. Parsing comes
 * first, then help and version, then the values and the rules about which options go together. Bad
 * input leaves as a UsageError whose message names the option as it is typed and, for a bad or
 * missing value, says what it takes.
 */
#include "command_line.h"

#include "draws_list.h"
#include "output_files.h"
#include "usage_error.h"
#include "utc_clock.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <thread>
#include <utility>

namespace {

// The help text of --threads spells this limit out as a literal, so the two must change together.
constexpr int MaxThreads = 1024;

// The fields are initialised before the constructor body runs, which is why the body can hand them
// all to the parser. A new option needs both a field and a place in that addOptions list, or the
// parser will reject it as unknown.
struct RendererOptions
{
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("The random seed: a UTC time of day in milliseconds, 0-86399999. "
                                           "Default: the clock's, as in the window."),
                            QStringLiteral("MS")};
    QCommandLineOption extra{QStringLiteral("extra"), QStringLiteral("Random shape coefficients instead of z^2 + c.")};
    QCommandLineOption intensify{QStringLiteral("intensify"), QStringLiteral("A longer sweep with deeper orbits.")};
    // By this text the list has five integers without --extra and nine with it, since K1 to K4
    // come in after PaletteOffset.
    QCommandLineOption draws{QStringLiteral("draws"),
                             QStringLiteral("Draw the picture from these integers instead of a seed, "
                                            "comma-separated in the order a run draws them: PaletteOffset 0-9999, "
                                            "K1, K2, K3, K4 0-24 each (only with --extra), d1 0-1, d2 0-1, "
                                            "segment start and segment end 0-199 each."),
                             QStringLiteral("LIST")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("Write the picture to FILE as a 780x550 RGB PNG. {seed} in FILE "
                                             "is replaced by the picture's seed; with --count it is required."),
                              QStringLiteral("FILE")};
    QCommandLineOption count{QStringLiteral("count"),
                             QStringLiteral("Render N pictures, for the seeds MS, MS+1, ..., wrapping from "
                                            "86399999 to 0; 1-86400000. Without --seed, MS is the clock's."),
                             QStringLiteral("N")};
    QCommandLineOption threads{QStringLiteral("threads"),
                               QStringLiteral("Render on N threads at once, 1-1024. Default: one per core. "
                                              "The pictures are the same with any N."),
                               QStringLiteral("N")};
    QCommandLineOption params{QStringLiteral("params"),
                              QStringLiteral("Print each picture's parameters as one JSON object per line, in "
                                             "seed order. Without -o, no image is written.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's version.")};

    explicit RendererOptions(QCommandLineParser& parser)
    {
        parser.setApplicationDescription(
            QStringLiteral("Draws Selvanto pictures without a window, into PNG files or as parameters."));
        parser.addOptions({seed, extra, intensify, draws, output, count, threads, params, help, version});
    }
};

// Qt keeps option names without dashes; "o" becomes "-o" and "output" becomes "--output".
QString Dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Joins all spellings of an option, so messages show "-o/--output".
QString Shown(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << Dashed(name);
    return names.join(QLatin1Char('/'));
}

// What each option with a value takes, for the messages that reject it.
const QString SeedTakes = QStringLiteral("a time of day in milliseconds, 0-%1").arg(MillisecondsPerDay - 1);
// A run may cover each millisecond of the day once, so the highest count is one more than the
// highest seed.
const QString CountTakes = QStringLiteral("a number of pictures, 1-%1").arg(MillisecondsPerDay);
const QString ThreadsTakes = QStringLiteral("a number of threads, 1-%1").arg(MaxThreads);
const QString DrawsTakes = QStringLiteral("comma-separated integers, the draws in the order a run makes them");
const QString OutputTakes = QStringLiteral("a PNG file name");

// Returns a value within low and high, both included, or throws. The callers' casts to narrower
// types rely on that range. If an option is repeated, the parser returns its last value.
qlonglong ParseNumber(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& takes,
                      qlonglong low, qlonglong high)
{
    // toLongLong alone would also take a sign or surrounding spaces, so "+5" and " 5" are refused
    // here first.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString text = parser.value(option);
    bool ok = digits.match(text).hasMatch();
    // A number too long for 64 bits clears ok, so it ends in the same message as one out of range:
    // --threads 2000 and a string of thirty digits are both refused.
    const qlonglong number = ok ? text.toLongLong(&ok) : 0;
    if (!ok || number < low || number > high)
        throw UsageError(QStringLiteral("%1 takes %2, not '%3'").arg(Shown(option), takes, text));
    return number;
}

// The parser's own messages for a malformed command line, with the option
// spelt as it is typed and, when a value is missing, what the value must be.
[[noreturn]] void RejectUnparsed(const QCommandLineParser& parser, const QStringList& arguments,
                                 const RendererOptions& options)
{
    // Unknown options are reported first, and only the first of them, before looking for a missing
    // value.
    if (!parser.unknownOptionNames().isEmpty())
        throw UsageError(QStringLiteral("unknown option '%1'; see --help for the options")
                             .arg(Dashed(parser.unknownOptionNames().constFirst())));
    // An option that takes a value needs a row here to get the message saying what the value must
    // be; otherwise it falls through to Qt's own text.
    const std::pair<const QCommandLineOption*, QString> valued[] = {
        {&options.seed, SeedTakes},   {&options.draws, DrawsTakes},     {&options.output, OutputTakes},
        {&options.count, CountTakes}, {&options.threads, ThreadsTakes},
    };
    // A value is only ever missing after the last argument.
    for (const auto& [option, takes] : valued) {
        // Either spelling may have been typed, so -o and --output are both compared with the last
        // argument.
        for (const QString& name : option->names()) {
            if (arguments.constLast() == Dashed(name))
                throw UsageError(QStringLiteral("%1 needs a value: %2").arg(Shown(*option), takes));
        }
    }
    // What remains, such as a value given to a plain switch, keeps the parser's wording.
    throw UsageError(parser.errorText() + QStringLiteral(" See --help."));
}

// The order matters: --draws is parsed with the formula options already set, and later checks look
// at the seed and draws stored before them. Without --seed and --draws, firstSeed stays unset, and
// RenderBatch requires it to be filled in before it runs.
RenderRequest ReadRequest(const QCommandLineParser& parser, const RendererOptions& options)
{
    RenderRequest request;
    request.options.extraFormula = parser.isSet(options.extra);
    request.options.intensify = parser.isSet(options.intensify);
    if (parser.isSet(options.seed))
        request.firstSeed = static_cast<std::uint32_t>(
            ParseNumber(parser, options.seed, SeedTakes, 0, MillisecondsPerDay - 1));
    if (parser.isSet(options.draws)) {
        if (request.firstSeed)
            throw UsageError(QStringLiteral("--draws and --seed both choose the picture; give only one of them"));
        request.draws = ParseDrawsList(parser.value(options.draws), request.options);
    }
    if (parser.isSet(options.count)) {
        if (request.draws)
            throw UsageError(QStringLiteral("--count renders a run of seeds and cannot be used with --draws"));
        request.count = static_cast<std::uint32_t>(
            ParseNumber(parser, options.count, CountTakes, 1, MillisecondsPerDay));
    }
    // hardware_concurrency may return 0 when the number is unknown, and at least one thread is
    // needed.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    request.threads = parser.isSet(options.threads)
        ? static_cast<unsigned>(ParseNumber(parser, options.threads, ThreadsTakes, 1, MaxThreads))
        : cores;
    request.printParams = parser.isSet(options.params);

    if (parser.isSet(options.output)) {
        request.outputPattern = parser.value(options.output);
        if (request.outputPattern.isEmpty())
            throw UsageError(QStringLiteral("-o/--output takes a file name, not an empty one"));
        // The test below asks whether --count was given, not how large it is, so --count 1 needs
        // {seed} too.
        const bool named = request.outputPattern.contains(QLatin1String(SeedPlaceholder));
        if (parser.isSet(options.count) && !named)
            throw UsageError(QStringLiteral("-o/--output with --count takes a file name containing {seed}, which "
                                            "each picture's seed replaces, not '%1'")
                                 .arg(request.outputPattern));
        if (request.draws && named)
            throw UsageError(QStringLiteral("-o/--output cannot use {seed} with --draws: such a picture has no seed"));
    } else if (!request.printParams) {
        // --params alone is a complete request; its pattern stays unset and no image is written.
        throw UsageError(QStringLiteral("nothing to do: give -o/--output FILE to write a PNG, --params to print "
                                        "the parameters, or both; see --help"));
    }
    return request;
}

} // namespace

// Help and version are answered before any value is checked, so --help --count 0 still shows the
// help. An unknown option or a missing value fails earlier, in parse, even beside --help.
Command ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Must come before parse, since constructing it is what registers the options.
    const RendererOptions options(parser);
    if (!parser.parse(arguments))
        RejectUnparsed(parser, arguments, options);
    if (parser.isSet(options.help))
        return {CommandAction::ShowHelp, {}};
    if (parser.isSet(options.version))
        return {CommandAction::ShowVersion, {}};
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument '%1': the renderer takes options only; see --help")
                             .arg(parser.positionalArguments().constFirst()));
    return {CommandAction::Render, ReadRequest(parser, options)};
}

// A fresh parser is enough because the text depends on the registered options, not on any
// arguments. The exit statuses are added by hand and must match what the program returns.
QString HelpText()
{
    QCommandLineParser parser;
    const RendererOptions options(parser);
    return parser.helpText()
        + QStringLiteral("\nExit status: 0 when every picture was rendered; 2 on bad input, with nothing\n"
                         "written; 1 when a picture could not be written.\n");
}
