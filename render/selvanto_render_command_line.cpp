#include "render/selvanto_render_command_line.h"

#include "picture_files/animation_format.h"
#include "picture/command_line_checks.h"
#include "history/data_folder.h"
#include "picture/draws_list.h"
#include "picture/picture_options.h"
#include "history/favourites.h"
#include "picture_files/frame_timing.h"
#include "render/memory_fit.h"
#include "render/output_files.h"
#include "picture_files/picture_metadata.h"
#include "picture/scale_text.h"
#include "picture/seed_text.h"
#include "picture/usage_error.h"
#include "generator/utc_clock.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <utility>

using generator::MillisecondsPerDay;
using generator::PictureScale;
using generator::PixelSize;
using history::Favourites;
using history::FavouritesFileName;
using history::HistoryEntry;
using picture::HelpTextOf;
using picture::MaxWallpaperPixels;
using picture::ParseDrawsList;
using picture::ParseScaleText;
using picture::PictureRecipe;
using picture::RejectMissingValues;
using picture::RejectRepeated;
using picture::RejectUnparsed;
using picture::ScaleTextTakes;
using picture::SeedTextTakes;
using picture::Shown;
using picture::UsageError;
using picture::ValuedOption;
using picture_files::AcceptedFramesPerSecond;
using picture_files::AcceptedFramesPerSecondText;
using picture_files::AnimatesAtScale;
using picture_files::AnimationFormat;
using picture_files::AnimationFormatOf;
using picture_files::AnimationScaleRefusal;
using picture_files::DefaultFramesPerSecond;
using picture_files::IsAcceptedFramesPerSecond;
using picture_files::LargestAnimationScale;
using picture_files::PictureFileError;
using picture_files::ReadPictureRecipe;

namespace render {

namespace {

constexpr int MaxThreads = 1024;

struct RendererOptions : picture::PictureOptions
{
    QCommandLineOption draws{QStringLiteral("draws"),
                             QStringLiteral("Draw the picture from these integers instead of a seed, "
                                            "comma-separated in the order a run draws them: PaletteOffset 0-9999, "
                                            "K1, K2, K3, K4 0-24 each (only with --extra), d1 0-1, d2 0-1, "
                                            "segment start and segment end 0-199 each."),
                             QStringLiteral("LIST")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("Write the picture to FILE, a name ending in .png, or to standard "
                                             "output for -, as an RGB PNG, 780x550 times the scale, "
                                             "or of the size --size gives. "
                                             "{seed} in FILE is replaced by the picture's seed, {seed:08} by "
                                             "the seed padded to 8 digits with zeros, so that files sort in "
                                             "order; with --count one of them is required."),
                              QStringLiteral("FILE")};
    QCommandLineOption scale{QStringLiteral("scale"),
                             QStringLiteral("Draw the same orbits on a larger picture: N times larger each way, "
                                            "1-8, (780*N)x(550*N) pixels; or M/120 times, M 120-960 (the "
                                            "denominator is always 120), (780*M/120)x(550*M/120) pixels rounded "
                                            "down. Default: 1, or with --from the file's."),
                             QStringLiteral("SCALE")};
    QCommandLineOption fit{QStringLiteral("fit"),
                           QStringLiteral("Draw at the largest scale M/120 whose picture fits in WxH pixels, such "
                                          "as a screen's: 1920x1080 gives 235/120, a 1527x1077 picture. At least "
                                          "780x550."),
                           QStringLiteral("WxH")};
    QCommandLineOption size{QStringLiteral("size"),
                            QStringLiteral("Write a wallpaper of WxH pixels: the picture at the scale --fit WxH "
                                           "gives, centred on black. At least 780x550, at most %1 pixels in all "
                                           "(6240x4400). The PNG keeps the size, so --from draws the wallpaper "
                                           "again. Not with --animate.")
                                .arg(MaxWallpaperPixels),
                            QStringLiteral("WxH")};
    QCommandLineOption count{QStringLiteral("count"),
                             QStringLiteral("Render N pictures, for the seeds MS, MS+1, ..., wrapping from "
                                            "86399999 to 0; 1-86400000. Without --seed, MS is the clock's."),
                             QStringLiteral("N")};
    QCommandLineOption threads{QStringLiteral("threads"),
                               QStringLiteral("Render on N threads at once, 1-1024. Default: one per core. "
                                              "As many pictures are drawn at once as there are threads and as "
                                              "half the memory available (MemAvailable in /proc/meminfo) holds; "
                                              "the other threads help draw them. The pictures are the same with "
                                              "any N."),
                               QStringLiteral("N")};
    QCommandLineOption from{QStringLiteral("from"),
                            QStringLiteral("Draw again the picture saved in FILE, a PNG written by Selvanto, from "
                                           "the parameters it carries; it brings its own seed or draws and "
                                           "options, and its scale and a wallpaper's size unless --scale, --fit "
                                           "or --size gives another."),
                            QStringLiteral("FILE")};
    QCommandLineOption animate{QStringLiteral("animate"),
                               QStringLiteral("Write the picture's growth to FILE as an animation, GIF (scale 1-%1) "
                                              "or WebP (scale 1-%2) by the name's extension: one frame per repaint, "
                                              "the finished picture held for 3 seconds, looping. {seed} in FILE is "
                                              "replaced by the seed.")
                                   .arg(LargestAnimationScale(AnimationFormat::Gif))
                                   .arg(LargestAnimationScale(AnimationFormat::WebP)),
                               QStringLiteral("FILE")};
    QCommandLineOption fps{QStringLiteral("fps"),
                           QStringLiteral("Frames per second of --animate: %1, so that every frame lasts whole "
                                          "hundredths of a second. Default: %2.")
                               .arg(AcceptedFramesPerSecondText())
                               .arg(DefaultFramesPerSecond),
                           QStringLiteral("N")};
    QCommandLineOption favourites{QStringLiteral("favourites"),
                                  QStringLiteral("Render every picture kept with Keep (Ctrl+D) in the window, each "
                                                 "with its own options. {seed} in FILE is replaced by the "
                                                 "favourite's name: its seed, or draws- and its draws joined by -, "
                                                 "then -extra and -intensify for the options it has on.")};
    QCommandLineOption params{QStringLiteral("params"),
                              QStringLiteral("Print each picture's parameters as one JSON object per line, in "
                                             "seed order. Without -o, no image is written.")};

    explicit RendererOptions(QCommandLineParser& parser)
        : PictureOptions(QStringLiteral("The random seed: a UTC time of day in milliseconds, 0-86399999. "
                                        "Default: the clock's, as in the window."),
                         QStringLiteral("Random shape coefficients instead of z^2 + c."),
                         QStringLiteral("A longer sweep with deeper orbits."))
    {
        parser.setApplicationDescription(
            QStringLiteral("Draws Selvanto pictures without a window, into PNG files, as animations or as "
                           "parameters."));
        parser.addOptions({seed, extra, intensify, draws, from, favourites, scale, fit, size, output, animate, fps, count, threads, params, help, version});
    }

    std::vector<const QCommandLineOption*> All() const
    {
        return {&seed, &extra, &intensify, &draws, &from, &favourites, &scale, &fit, &size, &output, &animate, &fps, &count, &threads, &params, &help, &version};
    }
};

// What each option with a value takes, for the messages that reject it.
const QString SeedTakes = SeedTextTakes();
const QString CountTakes = QStringLiteral("a number of pictures, 1-%1").arg(MillisecondsPerDay);
const QString ThreadsTakes = QStringLiteral("a number of threads, 1-%1").arg(MaxThreads);
const QString DrawsTakes = QStringLiteral("comma-separated integers, the draws in the order a run makes them");
const QString OutputTakes = QStringLiteral("a PNG file name, or - for standard output");
const QString FromTakes = QStringLiteral("the name of a PNG file written by Selvanto");
const QString AnimateTakes = QStringLiteral("a file name ending in .gif or .webp");
const QString ScaleTakes = ScaleTextTakes();
const QString FitTakes = QStringLiteral("a size WxH in pixels, such as 1920x1080, of at least %1x%2")
                             .arg(PictureScale::BaseWidth)
                             .arg(PictureScale::BaseHeight);
const QString SizeTakes = FitTakes + QStringLiteral(" and at most %1 pixels in all").arg(MaxWallpaperPixels);
const QString FpsTakes = QStringLiteral("a number of frames per second: ") + AcceptedFramesPerSecondText();

qlonglong ParseNumber(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& takes,
                      qlonglong low, qlonglong high)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString text = parser.value(option);
    bool ok = digits.match(text).hasMatch();
    const qlonglong number = ok ? text.toLongLong(&ok) : 0;
    if (!ok || number < low || number > high)
        throw UsageError(QStringLiteral("%1 takes %2, not '%3'").arg(Shown(option), takes, text));
    return number;
}

// What each option with a value takes, by option.
std::vector<ValuedOption> ValuedOptions(const RendererOptions& options)
{
    return {
        {&options.seed, SeedTakes},   {&options.draws, DrawsTakes},     {&options.output, OutputTakes},
        {&options.count, CountTakes}, {&options.threads, ThreadsTakes}, {&options.from, FromTakes},
        {&options.animate, AnimateTakes}, {&options.fps, FpsTakes},       {&options.scale, ScaleTakes},
        {&options.fit, FitTakes},         {&options.size, SizeTakes},
    };
}

// The picture and its options as a saved picture's parameters give them.
void ReadFromFile(const QCommandLineParser& parser, const RendererOptions& options, RenderRequest& request)
{
    for (const QCommandLineOption* chooser : {&options.seed, &options.draws, &options.extra, &options.intensify, &options.count}) {
        if (parser.isSet(*chooser))
            throw UsageError(QStringLiteral("--from takes the picture and its options from the file; give %1 "
                                            "without --from")
                                 .arg(Shown(*chooser)));
    }
    PictureRecipe recipe;
    try {
        recipe = ReadPictureRecipe(parser.value(options.from));
    } catch (const PictureFileError& error) {
        throw UsageError(QStringLiteral("--from: ") + error.Message());
    }
    request.options = recipe.options;
    request.wallpaper = recipe.wallpaper;
    if (recipe.seed)
        request.firstSeed = recipe.seed;
    else
        request.draws = recipe.draws;
}

// The favourites as the window kept them, in the data folder both programs
// share.
void ReadFavourites(const QCommandLineParser& parser, const RendererOptions& options, RenderRequest& request)
{
    for (const QCommandLineOption* chooser :
         {&options.seed, &options.draws, &options.from, &options.extra, &options.intensify, &options.count}) {
        if (parser.isSet(*chooser))
            throw UsageError(QStringLiteral("--favourites renders the kept pictures with their own options; give %1 "
                                            "without --favourites")
                                 .arg(Shown(*chooser)));
    }
    const Favourites kept(FavouritesFileName());
    for (const HistoryEntry& entry : kept.Entries())
        request.favourites.push_back(entry.picture);
    if (request.favourites.empty())
        throw UsageError(QStringLiteral("--favourites: no picture is kept in '%1'; keep one in the window with Keep "
                                        "(Ctrl+D)")
                             .arg(FavouritesFileName()));
    request.count = static_cast<std::uint32_t>(request.favourites.size());
}

void ReadPicture(const QCommandLineParser& parser, const RendererOptions& options, RenderRequest& request)
{
    if (parser.isSet(options.favourites)) {
        ReadFavourites(parser, options, request);
        return;
    }
    if (parser.isSet(options.from)) {
        ReadFromFile(parser, options, request);
        return;
    }
    request.options = options.RunOptionsGiven(parser);
    request.firstSeed = options.SeedGiven(parser);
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
}

// A file name where {seed} stands for the seed, which a picture drawn from
// its draws does not have.
QString ReadFileName(const QCommandLineParser& parser, const QCommandLineOption& option, const RenderRequest& request)
{
    const QString name = parser.value(option);
    if (name.isEmpty())
        throw UsageError(QStringLiteral("%1 takes a file name, not an empty one").arg(Shown(option)));
    if (request.draws && NamesTheSeed(name))
        throw UsageError(QStringLiteral("%1 cannot use {seed} for a picture drawn from its draws: it has no seed")
                             .arg(Shown(option)));
    return name;
}

void ReadAnimation(const QCommandLineParser& parser, const RendererOptions& options, RenderRequest& request)
{
    if (!parser.isSet(options.animate)) {
        if (parser.isSet(options.fps))
            throw UsageError(QStringLiteral("--fps sets the frame rate of --animate; give --animate FILE with it"));
        return;
    }
    if (parser.isSet(options.count))
        throw UsageError(QStringLiteral("--animate writes the animation of one picture and cannot be used with --count"));
    if (parser.isSet(options.size))
        throw UsageError(QStringLiteral("--animate writes the picture's growth at the picture's own size and cannot be "
                                        "used with --size; give --fit WxH for the same scale"));
    request.animationPattern = ReadFileName(parser, options.animate, request);
    if (request.count > 1 && !NamesTheSeed(request.animationPattern))
        throw UsageError(QStringLiteral("--animate with --favourites takes a file name containing {seed}, which "
                                        "each favourite's name replaces, not '%1'")
                             .arg(request.animationPattern));
    const std::optional<AnimationFormat> format = AnimationFormatOf(request.animationPattern);
    if (!format)
        throw UsageError(QStringLiteral("--animate takes %1, not '%2'").arg(AnimateTakes, request.animationPattern));
    // Favourites are drawn at the scale asked for.
    const PictureScale scale = request.options.scale;
    if (!AnimatesAtScale(*format, scale))
        throw UsageError(QStringLiteral("--animate: %1; give --scale 1-%2%3")
                             .arg(AnimationScaleRefusal(*format, scale))
                             .arg(LargestAnimationScale(*format))
                             .arg(*format == AnimationFormat::WebP && AnimatesAtScale(AnimationFormat::Gif, scale)
                                      ? QStringLiteral(", or a .gif name")
                                      : QString()));
    if (parser.isSet(options.fps)) {
        request.framesPerSecond = static_cast<int>(
            ParseNumber(parser, options.fps, FpsTakes, AcceptedFramesPerSecond.front(), AcceptedFramesPerSecond.back()));
        if (!IsAcceptedFramesPerSecond(request.framesPerSecond))
            throw UsageError(QStringLiteral("--fps takes %1, not '%2'").arg(FpsTakes, parser.value(options.fps)));
    }
}

// Width and height, each of a few digits; empty for anything else.
std::optional<PixelSize> ParsePixelSize(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,6})x([0-9]{1,6})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return PixelSize{match.captured(1).toInt(), match.captured(2).toInt()};
}

// The largest scale whose picture fits in the size the option gives.
PictureScale ReadFittedScale(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& takes)
{
    const QString text = parser.value(option);
    const std::optional<PixelSize> size = ParsePixelSize(text);
    const std::optional<PictureScale> fitted = size ? PictureScale::LargestFitting(*size) : std::nullopt;
    if (!fitted)
        throw UsageError(QStringLiteral("%1 takes %2, not '%3'").arg(Shown(option), takes, text));
    return *fitted;
}

// The scale, and the wallpaper's size, that the options give in place of
// those of a picture read from its file.
void ReadScale(const QCommandLineParser& parser, const RendererOptions& options, RenderRequest& request)
{
    const QCommandLineOption* given = nullptr;
    for (const QCommandLineOption* chooser : {&options.scale, &options.fit, &options.size}) {
        if (!parser.isSet(*chooser))
            continue;
        if (given)
            throw UsageError(QStringLiteral("%1 and %2 both choose the picture's scale; give only one of them")
                                 .arg(Shown(*given), Shown(*chooser)));
        given = chooser;
    }
    if (!given)
        return;
    request.wallpaper.reset();
    if (given == &options.scale) {
        const std::optional<PictureScale> scale = ParseScaleText(parser.value(options.scale));
        if (!scale)
            throw UsageError(QStringLiteral("--scale takes %1, not '%2'").arg(ScaleTakes, parser.value(options.scale)));
        request.options.scale = *scale;
    } else if (given == &options.fit) {
        request.options.scale = ReadFittedScale(parser, options.fit, FitTakes);
    } else {
        request.options.scale = ReadFittedScale(parser, options.size, SizeTakes);
        const PixelSize wallpaper = *ParsePixelSize(parser.value(options.size));
        if (std::int64_t{wallpaper.width} * wallpaper.height > MaxWallpaperPixels)
            throw UsageError(QStringLiteral("--size takes %1, not '%2'").arg(SizeTakes, parser.value(options.size)));
        request.wallpaper = wallpaper;
    }
}

RenderRequest ReadRequest(const QCommandLineParser& parser, const RendererOptions& options)
{
    RenderRequest request;
    ReadPicture(parser, options, request);
    ReadScale(parser, options, request);
    // The window keeps favourites without a scale; they are drawn at the
    // one asked for here.
    for (PictureRecipe& favourite : request.favourites) {
        favourite.options.scale = request.options.scale;
        favourite.wallpaper = request.wallpaper;
    }
    // The cores this process may run on, which a container or taskset may
    // make fewer than the machine has.
    const auto cores = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    request.threads = parser.isSet(options.threads)
        ? static_cast<unsigned>(ParseNumber(parser, options.threads, ThreadsTakes, 1, MaxThreads))
        : cores;
    // Half, so that the rest of the machine keeps room while the pictures
    // are drawn.
    request.memoryBytes = AvailableMemoryBytes() / 2;
    request.printParams = parser.isSet(options.params);
    ReadAnimation(parser, options, request);

    if (parser.isSet(options.output)) {
        request.outputPattern = ReadFileName(parser, options.output, request);
        if (request.favourites.size() > 1 && !NamesTheSeed(request.outputPattern))
            throw UsageError(QStringLiteral("-o/--output with --favourites takes a file name containing {seed}, "
                                            "which each favourite's name replaces, not '%1'")
                                 .arg(request.outputPattern));
        if (parser.isSet(options.count) && !NamesTheSeed(request.outputPattern))
            throw UsageError(QStringLiteral("-o/--output with --count takes a file name containing {seed}, which "
                                            "each picture's seed replaces, not '%1'")
                                 .arg(request.outputPattern));
    } else if (!request.printParams && request.animationPattern.isEmpty()) {
        throw UsageError(QStringLiteral("nothing to do: give -o/--output FILE to write a PNG, --animate FILE to "
                                        "write an animation, --params to print the parameters, or any of them "
                                        "together; see --help"));
    }
    return request;
}

} // namespace

Command ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const RendererOptions options(parser);
    RejectMissingValues(arguments, ValuedOptions(options));
    if (!parser.parse(arguments))
        RejectUnparsed(parser);
    if (parser.isSet(options.help))
        return {CommandAction::ShowHelp, {}};
    if (parser.isSet(options.version))
        return {CommandAction::ShowVersion, {}};
    RejectRepeated(parser, options.All());
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument '%1': the renderer takes options only; see --help")
                             .arg(parser.positionalArguments().constFirst()));
    return {CommandAction::Render, ReadRequest(parser, options)};
}

QString HelpText()
{
    QCommandLineParser parser;
    const RendererOptions options(parser);
    return HelpTextOf(parser, QStringLiteral("selvanto-render"))
        + QStringLiteral("\nExit status: 0 when every picture was rendered; 2 on bad input, with nothing\n"
                         "written; 1 when a picture could not be written; 128 + the signal's number when\n"
                         "Ctrl+C or SIGTERM stopped an animation, which is then not written.\n");
}

} // namespace render
