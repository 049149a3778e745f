/*
 * Turns the renderer's arguments into a Command holding either a help or version action or a
 * filled RenderRequest, with bad input thrown as UsageError. One request is passed by reference
 * through the Read functions, each adding its fields and relying on those set before. The pictures
 * come first, then the scale, since the animation and output checks need the number of pictures,
 * whether they have seeds, and the final scale. Values read through an optional are dereferenced
 * right after a RefuseValue call, so this code depends on that call not returning.
 */
#include "render/selvanto_render_command_line.h"

#include "atlas/finest_pictures.h"
#include "file_system/read_refusal.h"

#include "generator/utc_clock.h"
#include "history/data_folder.h"
#include "history/favourites.h"
#include "history/picture_history.h"
#include "picture/command_line.h"
#include "picture/draws_list.h"
#include "picture/picture_options.h"
#include "picture/scale_text.h"
#include "picture/usage_error.h"
#include "picture_files/animation_format.h"
#include "picture_files/frame_timing.h"
#include "picture_files/picture_metadata.h"
#include "render/memory_fit.h"
#include "render/output_files.h"
#include "render/recorded_period.h"
#include "render/renderer_option_table.h"

#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <tuple>

using generator::MillisecondsPerDay;
using generator::PictureScale;
using generator::PixelSize;
using file_system::ReadRefusal;
using history::Favourites;
using history::FavouritesFileName;
using history::HistoryEntry;
using history::HistoryFileName;
using history::PictureHistory;
using history::ScreensaverFileName;
using history::ScreensaverListBound;
using picture::CommandLine;
using picture::MaxWallpaperPixels;
using picture::ParseDrawsList;
using picture::ParseScaleText;
using picture::PictureRecipe;
using picture::UsageError;
using picture_files::AcceptedFramesPerSecond;
using picture_files::AnimatesAtScale;
using picture_files::AnimationFormat;
using picture_files::AnimationFormatOf;
using picture_files::AnimationScaleRefusal;
using picture_files::IsAcceptedFramesPerSecond;
using picture_files::LargestAnimationScale;
using picture_files::PictureFileError;
using picture_files::ReadPictureRecipe;

namespace render {

namespace {

// The picture and its options as a saved picture's parameters give them.
void ReadFromFile(const CommandLine& line, RenderRequest& request)
{
    PictureRecipe recipe;
    try {
        recipe = ReadPictureRecipe(line.Value(u"from"));
    } catch (const PictureFileError& error) {
        // Rethrown as a usage error with the option's name in front, so a bad file is reported
        // like any other bad argument.
        throw UsageError(QStringLiteral("--from: ") + error.Message());
    }
    request.options = recipe.options;
    request.wallpaper = recipe.wallpaper;
    // A recipe with a seed is drawn from it, and its draws, if it has any, are not passed on. Only
    // a recipe without one hands over draws, which later makes ReadFileName refuse {seed}.
    if (recipe.seed)
        request.firstSeed = recipe.seed;
    else
        request.draws = recipe.draws;
}

// The favourites as the window kept them, in the data folder both programs
// share.
void ReadFavourites(RenderRequest& request)
{
    // Asked before the file is loaded, so that a file that cannot be read is reported with its
    // reason, not with the message below about no picture being kept.
    if (const std::optional<QString> refusal = ReadRefusal(FavouritesFileName()))
        throw UsageError(QStringLiteral("--favourites cannot read the kept pictures: %1").arg(*refusal));
    const Favourites kept(FavouritesFileName());
    for (const HistoryEntry& entry : kept.Entries())
        request.favourites.push_back(entry.picture);
    if (request.favourites.empty())
        throw UsageError(QStringLiteral("--favourites: no picture is kept in '%1'; keep one in the window with Keep "
                                        "(Ctrl+D)")
                             .arg(FavouritesFileName()));
    // The count follows the list, so ReadAnimation's test for more than one picture covers
    // favourites too.
    request.count = static_cast<std::uint32_t>(request.favourites.size());
}

// Pictures of the history or of the screensaver's list, as the window
// recorded them, within the period the command line gives.
void ReadRecordedPictures(const CommandLine& line, RenderRequest& request)
{
    const bool history = line.IsSet(u"history");
    // Kept in the request because ReadAnimation and ReadOutput name the list's option in their own
    // messages.
    request.pictureList = history ? QStringLiteral("--history") : QStringLiteral("--screensaver-list");
    RecordedPeriod period;
    // Each tuple points into period, so one loop body fills both ends. An option that is not given
    // leaves its end unset.
    for (const auto& [option, endOfIt, end] : {std::tuple{u"since", false, &period.since}, std::tuple{u"until", true, &period.until}}) {
        if (!line.IsSet(option))
            continue;
        *end = ParseWhen(line.Value(option), endOfIt);
        if (!*end)
            line.RefuseValue(option);
    }
    if (line.IsSet(u"last"))
        period.last = static_cast<std::uint32_t>(line.Number(u"last", 1, PictureHistory::DefaultBound));
    const QString fileName = history ? HistoryFileName() : ScreensaverFileName();
    const std::size_t bound = history ? PictureHistory::DefaultBound : ScreensaverListBound;
    for (const HistoryEntry& entry : WithinPeriod(PictureHistory(fileName, bound).Entries(), period))
        request.favourites.push_back(entry.picture);
    // Also reached when the file has entries but none lies in the period; the ending about that
    // time is added only if --since or --until was given.
    if (request.favourites.empty())
        throw UsageError(QStringLiteral("%1: no picture in '%2'%3")
                             .arg(request.pictureList, fileName,
                                  period.since || period.until ? QStringLiteral(" was drawn in that time") : QString()));
    request.count = static_cast<std::uint32_t>(request.favourites.size());
}

// The finest pictures of an atlas, each with the options it was measured
// with.
void ReadAtlas(const CommandLine& line, RenderRequest& request)
{
    request.pictureList = QStringLiteral("--from-atlas");
    // The upper bound is 4 times 86,400,000, which is 345,600,000 pictures.
    const auto count = static_cast<std::size_t>(line.Number(u"finest", 1, MaxFinest));
    std::vector<atlas::RankedPicture> finest;
    try {
        finest = atlas::FinestPictures(line.Value(u"from-atlas").toStdString(), count, atlas::AllOptionSets());
    } catch (const std::exception& error) {
        throw UsageError(QStringLiteral("--from-atlas: ") + QString::fromStdString(error.what()));
    }
    if (finest.empty())
        throw UsageError(QStringLiteral("--from-atlas: the atlas in '%1' has no fine picture").arg(line.Value(u"from-atlas")));
    // Only the seed and the two measured options are filled in; the rest of each recipe keeps its
    // defaults until ReadRequest sets the scale and wallpaper.
    for (const atlas::RankedPicture& ranked : finest) {
        PictureRecipe recipe;
        recipe.seed = ranked.seed;
        recipe.options.extraFormula = ranked.options.extra;
        recipe.options.intensify = ranked.options.intensify;
        request.favourites.push_back(recipe);
    }
    request.count = static_cast<std::uint32_t>(request.favourites.size());
}

// Picks one source of pictures, and the first match wins. The early returns mean that the seed,
// draws, count and step options are looked at only when no list or file is named. The list readers
// throw on an empty result, so after them favourites has at least one entry and count equals its
// size.
void ReadPicture(const CommandLine& line, RenderRequest& request)
{
    if (line.IsSet(u"from-atlas")) {
        ReadAtlas(line, request);
        return;
    }
    if (line.IsSet(u"favourites")) {
        ReadFavourites(request);
        return;
    }
    if (line.IsSet(u"history") || line.IsSet(u"screensaver-list")) {
        ReadRecordedPictures(line, request);
        return;
    }
    if (line.IsSet(u"from")) {
        ReadFromFile(line, request);
        return;
    }
    request.options = picture::RunOptionsGiven(line);
    request.firstSeed = picture::SeedGiven(line);
    // Parsed after the options above are stored, because ParseDrawsList reads the draws in the
    // light of them.
    if (line.IsSet(u"draws"))
        request.draws = ParseDrawsList(line.Value(u"draws"), request.options);
    if (line.IsSet(u"count"))
        request.count = static_cast<std::uint32_t>(line.Number(u"count", 1, MillisecondsPerDay));
    // Count and step may each reach a whole day, so the check below multiplies in 64 bits, where
    // 32 could overflow. With --step 1000, --count 86400 comes to exactly 86,400,000 and passes,
    // while 86401 is refused.
    if (line.IsSet(u"step"))
        request.step = static_cast<std::uint32_t>(line.Number(u"step", 1, MillisecondsPerDay));
    // A run that would come round to a seed again is refused rather than
    // drawing it twice.
    if (std::uint64_t{request.count} * request.step > MillisecondsPerDay)
        throw UsageError(QStringLiteral("--count %1 with --step %2 would draw seeds twice: at most %3 pictures with "
                                        "--step %2")
                             .arg(request.count)
                             .arg(request.step)
                             .arg(MillisecondsPerDay / request.step));
}

// A file name where {seed} stands for the seed, which a picture drawn from
// its draws does not have.
QString ReadFileName(const CommandLine& line, QStringView option, const RenderRequest& request)
{
    const QString name = line.Value(option);
    if (name.isEmpty())
        throw UsageError(QStringLiteral("%1 takes a file name, not an empty one").arg(line.Typed(option)));
    // Depends on ReadPicture having run, since the draws may come from --draws or from the file of
    // --from.
    if (request.draws && NamesTheSeed(name))
        throw UsageError(QStringLiteral("%1 cannot use {seed} for a picture drawn from its draws: it has no seed")
                             .arg(line.Typed(option)));
    return name;
}

// Must follow ReadPicture and ReadScale, whose count and scale it checks. Without --animate it
// returns at once, leaving the pattern that ReadOutput tests for emptiness, and --fps is not read.
void ReadAnimation(const CommandLine& line, RenderRequest& request)
{
    if (!line.IsSet(u"animate"))
        return;
    request.animationPattern = ReadFileName(line, u"animate", request);
    // Several pictures under one fixed name would all go to the same file.
    if (request.count > 1 && !NamesTheSeed(request.animationPattern))
        throw UsageError(QStringLiteral("--animate with %1 takes a file name containing {seed}, which "
                                        "each favourite's name replaces, not '%2'")
                             .arg(request.pictureList, request.animationPattern));
    // The format is taken from the file name alone, so a name that gives none is refused.
    const std::optional<AnimationFormat> format = AnimationFormatOf(request.animationPattern);
    if (!format)
        line.RefuseValue(u"animate");
    // Favourites are drawn at the scale asked for.
    const PictureScale scale = request.options.scale;
    // The hint about a .gif name is added only when WebP was asked for and GIF can take this very
    // scale, so it never suggests a name that would be refused for its scale as well.
    if (!AnimatesAtScale(*format, scale))
        throw UsageError(QStringLiteral("--animate: %1; give --scale 1-%2%3")
                             .arg(AnimationScaleRefusal(*format, scale))
                             .arg(LargestAnimationScale(*format))
                             .arg(*format == AnimationFormat::WebP && AnimatesAtScale(AnimationFormat::Gif, scale)
                                      ? QStringLiteral(", or a .gif name")
                                      : QString()));
    // The ends of the accepted list serve as the range, so the list must stay in ascending order.
    // The second check catches numbers that lie between accepted rates.
    if (line.IsSet(u"fps")) {
        request.framesPerSecond = static_cast<int>(
            line.Number(u"fps", AcceptedFramesPerSecond.front(), AcceptedFramesPerSecond.back()));
        if (!IsAcceptedFramesPerSecond(request.framesPerSecond))
            line.RefuseValue(u"fps");
    }
}

// Width and height, each of a few digits; empty for anything else.
std::optional<PixelSize> ParsePixelSize(const QString& text)
{
    // Six digits at most keep each side within 999999, so toInt cannot overflow. 1920x1080 gives
    // width 1920 and height 1080; a sign, a space or a capital X gives nothing. Zero does match
    // and is left to the callers.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,6})x([0-9]{1,6})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return PixelSize{match.captured(1).toInt(), match.captured(2).toInt()};
}

// The largest scale whose picture fits in the size the option gives.
PictureScale ReadFittedScale(const CommandLine& line, QStringView option)
{
    const std::optional<PixelSize> size = ParsePixelSize(line.Value(option));
    // Text that is not a size and a size that no scale fits both end up empty here, so one refusal
    // serves both.
    const std::optional<PictureScale> fitted = size ? PictureScale::LargestFitting(*size) : std::nullopt;
    if (!fitted)
        line.RefuseValue(option);
    return *fitted;
}

// The scale, and the wallpaper's size, that the options give in place of
// those of a picture read from its file. The table lets one of them at most
// be given.
void ReadScale(const CommandLine& line, RenderRequest& request)
{
    if (line.IsSet(u"scale")) {
        const std::optional<PictureScale> scale = ParseScaleText(line.Value(u"scale"));
        if (!scale)
            line.RefuseValue(u"scale");
        request.options.scale = *scale;
        // A wallpaper size read from the picture's file goes with the scale just replaced, so it
        // is dropped.
        request.wallpaper.reset();
    } else if (line.IsSet(u"fit")) {
        request.options.scale = ReadFittedScale(line, u"fit");
        request.wallpaper.reset();
    } else if (line.IsSet(u"size")) {
        request.options.scale = ReadFittedScale(line, u"size");
        // Safe to dereference, as ReadFittedScale has already refused text that does not parse.
        const PixelSize wallpaper = *ParsePixelSize(line.Value(u"size"));
        // Widened first, because two sides of six digits can multiply to nearly 10^12, beyond a
        // 32-bit int.
        if (std::int64_t{wallpaper.width} * wallpaper.height > MaxWallpaperPixels)
            line.RefuseValue(u"size");
        request.wallpaper = wallpaper;
    }
}

// Runs last, since its final branch needs printParams and the animation pattern to be settled.
void ReadOutput(const CommandLine& line, RenderRequest& request)
{
    if (line.IsSet(u"output")) {
        request.outputPattern = ReadFileName(line, u"output", request);
        if (request.favourites.size() > 1 && !NamesTheSeed(request.outputPattern))
            throw UsageError(QStringLiteral("-o/--output with %1 takes a file name containing {seed}, "
                                            "which each picture's name replaces, not '%2'")
                                 .arg(request.pictureList, request.outputPattern));
        // Tests that --count was given, not its value, so even --count 1 needs {seed} in the name.
        if (line.IsSet(u"count") && !NamesTheSeed(request.outputPattern))
            throw UsageError(QStringLiteral("-o/--output with --count takes a file name containing {seed}, which "
                                            "each picture's seed replaces, not '%1'")
                                 .arg(request.outputPattern));
    } else if (!request.printParams && request.animationPattern.isEmpty()) {
        throw UsageError(QStringLiteral("nothing to do: give -o/--output FILE to write a PNG, --animate FILE to "
                                        "write an animation, --params to print the parameters, or any of them "
                                        "together; see --help"));
    }
}

RenderRequest ReadRequest(const CommandLine& line)
{
    RenderRequest request;
    ReadPicture(line, request);
    ReadScale(line, request);
    // The window keeps favourites without a scale; they are drawn at the
    // one asked for here.
    for (PictureRecipe& favourite : request.favourites) {
        // The request's wallpaper is copied even when unset, which clears any size recorded with
        // the entry.
        favourite.options.scale = request.options.scale;
        favourite.wallpaper = request.wallpaper;
    }
    // The cores this process may run on, which a container or taskset may
    // make fewer than the machine has.
    const auto cores = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    // A given --threads may exceed the cores, up to 1024; otherwise there is one thread per core
    // and at least one.
    request.threads = line.IsSet(u"threads") ? static_cast<unsigned>(line.Number(u"threads", 1, MaxThreads)) : cores;
    // Half, so that the rest of the machine keeps room while the pictures
    // are drawn.
    request.memoryBytes = AvailableMemoryBytes() / 2;
    request.printParams = line.IsSet(u"params");
    request.skipDull = line.IsSet(u"skip-dull");
    ReadAnimation(line, request);
    ReadOutput(line, request);
    return request;
}

} // namespace

// Help and version are answered before the rules are checked, so --help works beside options that
// clash. The rules must pass before ReadRequest, as ReadScale counts on at most one of its three
// options being set.
Command ParseCommandLine(const QStringList& arguments)
{
    const CommandLine line(RendererOptionTable(), arguments);
    if (line.IsSet(u"help"))
        return {CommandAction::ShowHelp, {}};
    if (line.IsSet(u"version"))
        return {CommandAction::ShowVersion, {}};
    line.CheckTheRules();
    return {CommandAction::Render, ReadRequest(line)};
}

// The options' part is built from the same table that ParseCommandLine parses with, so the two
// stay in step; only the exit statuses are written by hand.
QString HelpText()
{
    return picture::HelpText(RendererOptionTable())
        + QStringLiteral("\nExit status: 0 when every picture was rendered; 2 on bad input, with nothing\n"
                         "written; 1 when a picture could not be written; 128 + the signal's number when\n"
                         "Ctrl+C or SIGTERM stopped an animation, which is then not written.\n");
}

} // namespace render
