/*
 * Describes the renderer's command line as data: each option's names, value, help and the wording
 * of what it takes, with the rules on which options clash and which need another. Table() builds
 * it from rows shared through picture/ and rows written here, and RendererOptionTable() hands out
 * the one copy. Numbers marked %1 are filled in here while the table is built, but {option},
 * {other} and {argument} stay in the text for whoever reads the table. The ranges are words for
 * help and messages; the table holds no limits that a parser could check, so parser and text have
 * to be changed together.
 */
#include "render/renderer_option_table.h"

#include "generator/picture_scale.h"
#include "generator/utc_clock.h"
#include "picture/picture.h"
#include "picture/picture_options.h"
#include "picture/scale_text.h"
#include "picture_files/animation_format.h"
#include "picture_files/frame_timing.h"
#include "render/recorded_period.h"

using generator::MillisecondsPerDay;
using generator::PictureScale;
using picture::MaxWallpaperPixels;
using picture::OptionRow;
using picture::OptionRule;
using picture::OptionTable;
using picture_files::AcceptedFramesPerSecondText;
using picture_files::AnimationFormat;
using picture_files::DefaultFramesPerSecond;
using picture_files::LargestAnimationScale;

namespace render {

namespace {

// Shared by --fit and --size, which adds its upper limit behind it. The minimum follows from the
// scale M/120, whose smallest M is 120: a box below the base size would need a smaller one. The
// tighter side decides, rounded down. For 1920x1080 the width allows 1920*120/780 = 295.4 and the
// height 1080*120/550 = 235.6, so M is 235 and the picture is 1527x1077, the example in the help
// of --fit.
QString FitTakes()
{
    // Each arg() fills the lowest marker still left, so the width has to come before the height.
    return QStringLiteral("a size WxH in pixels, such as 1920x1080, of at least %1x%2")
        .arg(PictureScale::BaseWidth)
        .arg(PictureScale::BaseHeight);
}

// --from and --favourites bring the picture and its options with them.
const QStringList PictureChoosers{QStringLiteral("seed"), QStringLiteral("draws"), QStringLiteral("extra"),
                                  QStringLiteral("intensify"), QStringLiteral("count"), QStringLiteral("step")};

// Shared by --since, --until and --last. One of the two lists is enough to meet it, so the message
// names both itself instead of using {other}. The lists clash with each other on the
// --screensaver-list row, which leaves exactly one for the period to choose from. The rule also
// keeps the three options away from --favourites, --from and --from-atlas without a rule of their
// own: adding the list they need brings in the clash that list has with those options.
const OptionRule PictureListNeeded{
    {QStringLiteral("history"), QStringLiteral("screensaver-list")},
    QStringLiteral("{option} chooses among the pictures of --history or --screensaver-list; give one of them")};

// Used whole by --scale. The --fit row borrows only the message and lists just --size, since a
// rule that named --fit as well would make the option clash with itself. That covers the three
// pairs, scale with fit, scale with size and fit with size, so the --size row needs no rule.
// --from is left out on purpose of the rule: by its help, any of the three replaces the scale that
// the file brings.
const OptionRule ChoosesTheScale{
    {QStringLiteral("fit"), QStringLiteral("size")},
    QStringLiteral("{option} and {other} both choose the picture's scale; give only one of them")};

// Clashing pairs are written on one row only, so a reader of the table has to look at the rows of
// both options. The ways to choose pictures build on each other: --from refuses PictureChoosers,
// --favourites adds --from to that, --from-atlas adds --favourites, --history adds --from-atlas
// and --screensaver-list adds --history. --favourites with --history, for instance, is found on
// the --history row alone. A new way of this kind goes below them and names PictureChoosers and
// all five; put higher up, it would have to be added to the rows that follow.
OptionTable Table()
{
    // Rules name options as .names does, without dashes, and nothing here checks the spelling: a
    // mistyped name still compiles and simply never matches. Some combinations are refused through
    // a chain instead of a rule. --step with --draws has none, because --step needs --count and
    // --count refuses --draws. --from-atlas and --finest each need the other, so either one alone
    // is refused, with a message that says what is missing from its side.
    OptionTable table;
    // The messages and the version line in renderer_main.cpp spell this name out themselves, so a
    // rename has to be made there too.
    table.program = QStringLiteral("selvanto-render");
    // The three kinds of result, from -o, --animate and --params, can be asked for in one run;
    // Render() then writes the animation before it draws the pictures.
    table.description = QStringLiteral("Draws Selvanto pictures without a window, into PNG files, as animations or as "
                                       "parameters.");
    // No positional argument is described, only the message for one. {argument} stands for the
    // stray word, so a file name given without -o is refused and not taken as the output.
    table.arguments.tooMany = QStringLiteral("unexpected argument '{argument}': the renderer takes options only; see --help");
    // The designated initialisers must follow the order in which OptionRow declares its members,
    // and a member left out keeps its default. A row without .valueName is a plain switch, such as
    // --params. {seed} in the help texts is no marker for the table's reader but what the user
    // types in a file name, and must reach the screen as it stands. Some limits are written out
    // although a constant exists: the help of --threads says 1-1024 while its .takes uses
    // MaxThreads, and 780x550 and 86400000 recur as digits, so a changed constant means searching
    // the texts too.
    table.options = {
        picture::SeedRow(QStringLiteral("The random seed: a UTC time of day in milliseconds, 0-86399999. "
                                        "Default: the clock's, as in the window.")),
        picture::ExtraRow(QStringLiteral("Random shape coefficients instead of z^2 + c.")),
        picture::IntensifyRow(QStringLiteral("A longer sweep with deeper orbits.")),
        {.names = {QStringLiteral("draws")},
         .valueName = QStringLiteral("LIST"),
         .help = QStringLiteral("Draw the picture from these integers instead of a seed, "
                                "comma-separated in the order a run draws them: PaletteOffset 0-9999, "
                                "K1, K2, K3, K4 0-24 each (only with --extra), d1 0-1, d2 0-1, "
                                "segment start and segment end 0-199 each."),
         .takes = QStringLiteral("comma-separated integers, the draws in the order a run makes them"),
         .cannotGoWith = {{{QStringLiteral("seed")},
                           QStringLiteral("{option} and {other} both choose the picture; give only one of them")}}},
        {.names = {QStringLiteral("from")},
         .valueName = QStringLiteral("FILE"),
         .help = QStringLiteral("Draw again the picture saved in FILE, a PNG written by Selvanto, from "
                                "the parameters it carries; it brings its own seed or draws and "
                                "options, and its scale and a wallpaper's size unless --scale, --fit "
                                "or --size gives another."),
         .takes = QStringLiteral("the name of a PNG file written by Selvanto"),
         .cannotGoWith = {{PictureChoosers, QStringLiteral("{option} takes the picture and its options from the file; "
                                                           "give {other} without {option}")}}},
        {.names = {QStringLiteral("favourites")},
         .help = QStringLiteral("Render every picture kept with Keep (Ctrl+D) in the window, each "
                                "with its own options. {seed} in FILE is replaced by the "
                                "favourite's name: its seed, or draws- and its draws joined by -, "
                                "then -extra and -intensify for the options it has on."),
         .cannotGoWith = {{PictureChoosers + QStringList{QStringLiteral("from")},
                           QStringLiteral("{option} renders the kept pictures with their own options; give {other} "
                                          "without {option}")}}},
        {.names = {QStringLiteral("from-atlas")},
         .valueName = QStringLiteral("DIR"),
         .help = QStringLiteral("Render the finest pictures of the atlas in DIR, made by selvanto-atlas, each "
                                "with its own options; --finest says how many. {seed} in FILE is replaced as "
                                "for --favourites."),
         .takes = QStringLiteral("an atlas folder made by selvanto-atlas"),
         .cannotGoWith = {{PictureChoosers + QStringList{QStringLiteral("from"), QStringLiteral("favourites")},
                           QStringLiteral("{option} renders the atlas's finest pictures with their own options; "
                                          "give {other} without {option}")}},
         .needs = OptionRule{{QStringLiteral("finest")},
                             QStringLiteral("{option} takes {other} N, how many of the atlas's finest pictures "
                                            "to render")}},
        {.names = {QStringLiteral("finest")},
         .valueName = QStringLiteral("N"),
         .help = QStringLiteral("With --from-atlas: render the N finest pictures, 1-%1, as selvanto-atlas "
                                "finest lists them.")
                     .arg(MaxFinest),
         .takes = QStringLiteral("a number of pictures, 1-%1").arg(MaxFinest),
         .needs = OptionRule{{QStringLiteral("from-atlas")},
                             QStringLiteral("{option} says how many of an atlas's pictures to render; give "
                                            "{other} DIR with it")}},
        {.names = {QStringLiteral("history")},
         .help = QStringLiteral("Render the pictures of the window's history, oldest first, each with "
                                "its own options: all of them, or those --since, --until and --last "
                                "choose. {seed} in FILE is replaced by each picture's name, as with "
                                "--favourites."),
         .cannotGoWith = {{PictureChoosers + QStringList{QStringLiteral("from"), QStringLiteral("favourites"), QStringLiteral("from-atlas")},
                           QStringLiteral("{option} renders the pictures drawn with their own options; give {other} "
                                          "without {option}")}}},
        {.names = {QStringLiteral("screensaver-list")},
         .help = QStringLiteral("The same for the pictures the screensaver (--window-id) showed, the "
                                "last 1000."),
         .cannotGoWith = {{PictureChoosers + QStringList{QStringLiteral("from"), QStringLiteral("favourites"),
                                                         QStringLiteral("from-atlas"), QStringLiteral("history")},
                           QStringLiteral("{option} renders the pictures shown with their own options; give {other} "
                                          "without {option}")}}},
        {.names = {QStringLiteral("since")},
         .valueName = QStringLiteral("WHEN"),
         .help = QStringLiteral("Only the pictures drawn at or after WHEN, local time: a date "
                                "2026-12-18, or with the time 2026-12-18T14:05 or 2026-12-18T14:05:07."),
         .takes = WhenTakes(),
         .needs = PictureListNeeded},
        {.names = {QStringLiteral("until")},
         .valueName = QStringLiteral("WHEN"),
         .help = QStringLiteral("Only the pictures drawn up to the end of WHEN, written as for --since: "
                                "--until 2026-12-18 takes in the whole of that day."),
         .takes = WhenTakes(),
         .needs = PictureListNeeded},
        {.names = {QStringLiteral("last")},
         .valueName = QStringLiteral("N"),
         .help = QStringLiteral("Only the newest N pictures of those chosen, 1-100000."),
         .takes = QStringLiteral("a number of pictures, 1-100000"),
         .needs = PictureListNeeded},
        {.names = {QStringLiteral("scale")},
         .valueName = QStringLiteral("SCALE"),
         .help = QStringLiteral("Draw the same orbits on a larger picture: N times larger each way, "
                                "1-8, (780*N)x(550*N) pixels; or M/120 times, M 120-960 (the "
                                "denominator is always 120), (780*M/120)x(550*M/120) pixels rounded "
                                "down. Default: 1, or with --from the file's."),
         .takes = picture::ScaleTextTakes(),
         .cannotGoWith = {ChoosesTheScale}},
        {.names = {QStringLiteral("fit")},
         .valueName = QStringLiteral("WxH"),
         .help = QStringLiteral("Draw at the largest scale M/120 whose picture fits in WxH pixels, such "
                                "as a screen's: 1920x1080 gives 235/120, a 1527x1077 picture. At least "
                                "780x550."),
         .takes = FitTakes(),
         .cannotGoWith = {{{QStringLiteral("size")}, ChoosesTheScale.message}}},
        {.names = {QStringLiteral("size")},
         .valueName = QStringLiteral("WxH"),
         .help = QStringLiteral("Write a wallpaper of WxH pixels: the picture at the scale --fit WxH "
                                "gives, centred on black. At least 780x550, at most %1 pixels in all "
                                "(6240x4400). The PNG keeps the size, so --from draws the wallpaper "
                                "again. Not with --animate.")
                     .arg(MaxWallpaperPixels),
         .takes = FitTakes() + QStringLiteral(" and at most %1 pixels in all").arg(MaxWallpaperPixels)},
        {.names = {QStringLiteral("o"), QStringLiteral("output")},
         .valueName = QStringLiteral("FILE"),
         .help = QStringLiteral("Write the picture to FILE, a name ending in .png, or to standard "
                                "output for -, as an RGB PNG, 780x550 times the scale, "
                                "or of the size --size gives. "
                                "{seed} in FILE is replaced by the picture's seed, {seed:08} by "
                                "the seed padded to 8 digits with zeros, so that files sort in "
                                "order; with --count one of them is required."),
         .takes = QStringLiteral("a PNG file name, or - for standard output")},
        {.names = {QStringLiteral("animate")},
         .valueName = QStringLiteral("FILE"),
         .help = QStringLiteral("Write the picture's growth to FILE as an animation, GIF (scale 1-%1) "
                                "or WebP (scale 1-%2) by the name's extension: one frame per repaint, "
                                "the finished picture held for 3 seconds, looping. {seed} in FILE is "
                                "replaced by the seed.")
                     .arg(LargestAnimationScale(AnimationFormat::Gif))
                     .arg(LargestAnimationScale(AnimationFormat::WebP)),
         .takes = QStringLiteral("a file name ending in .gif or .webp"),
         .cannotGoWith = {{{QStringLiteral("count")},
                           QStringLiteral("{option} writes the animation of one picture and cannot be used with {other}")},
                          {{QStringLiteral("size")},
                           QStringLiteral("{option} writes the picture's growth at the picture's own size and cannot "
                                          "be used with {other}; give --fit WxH for the same scale")}}},
        {.names = {QStringLiteral("fps")},
         .valueName = QStringLiteral("N"),
         .help = QStringLiteral("Frames per second of --animate: %1, so that every frame lasts whole "
                                "hundredths of a second. Default: %2.")
                     .arg(AcceptedFramesPerSecondText())
                     .arg(DefaultFramesPerSecond),
         .takes = QStringLiteral("a number of frames per second: ") + AcceptedFramesPerSecondText(),
         .needs = OptionRule{{QStringLiteral("animate")},
                             QStringLiteral("{option} sets the frame rate of {other}; give {other} FILE with it")}},
        {.names = {QStringLiteral("count")},
         .valueName = QStringLiteral("N"),
         .help = QStringLiteral("Render N pictures, for the seeds MS, MS+1, ..., wrapping from "
                                "86399999 to 0; 1-86400000. Without --seed, MS is the clock's."),
         .takes = QStringLiteral("a number of pictures, 1-%1").arg(MillisecondsPerDay),
         .cannotGoWith = {{{QStringLiteral("draws")},
                           QStringLiteral("{option} renders a run of seeds and cannot be used with {other}")}}},
        {.names = {QStringLiteral("step")},
         .valueName = QStringLiteral("N"),
         .help = QStringLiteral("With --count: every Nth seed, MS, MS+N, MS+2N, ..., wrapping as --count "
                                "does, each seed at most once; 1-86400000. Default: 1."),
         .takes = QStringLiteral("a number of seeds between pictures, 1-%1").arg(MillisecondsPerDay),
         .cannotGoWith = {{{QStringLiteral("skip-dull")},
                           QStringLiteral("{option} takes seeds spaced out and {other} the next fine ones; give only "
                                          "one of them")}},
         .needs = OptionRule{{QStringLiteral("count")},
                             QStringLiteral("{option} spaces out the seeds of {other}; give {other} N with it")}},
        {.names = {QStringLiteral("threads")},
         .valueName = QStringLiteral("N"),
         .help = QStringLiteral("Render on N threads at once, 1-1024. Default: one per core. "
                                "As many pictures are drawn at once as there are threads and as "
                                "half the memory available (MemAvailable in /proc/meminfo) holds; "
                                "the other threads help draw them. The pictures are the same with "
                                "any N."),
         .takes = QStringLiteral("a number of threads, 1-%1").arg(MaxThreads)},
        {.names = {QStringLiteral("params")},
         .help = QStringLiteral("Print each picture's parameters as one JSON object per line, in "
                                "seed order. Without -o, no image is written.")},
        {.names = {QStringLiteral("skip-dull")},
         .help = QStringLiteral("Render only fine pictures: with --count N, the first N fine pictures from the "
                                "seed on, wrapping as --count does, passing over the dull ones (nearly black, a "
                                "single arc, a few sparse curves); says on standard error how many it skipped. "
                                "Not with --favourites, --from or --draws."),
         .cannotGoWith = {{{QStringLiteral("favourites")},
                           QStringLiteral("{option} cannot be used with {other}: the kept pictures were kept on "
                                          "purpose and are all rendered")},
                          {{QStringLiteral("from"), QStringLiteral("draws")},
                           QStringLiteral("{option} passes over the dull pictures of a run of seeds and cannot be "
                                          "used with {other}, which names one picture")}}},
        picture::HelpRow(),
        picture::VersionRow(),
    };
    // Two figures above are worked out. The wallpaper limit shown as 6240x4400 is the base size at
    // the largest scale, 780*8 by 550*8. Frame rates have to divide 100 for a frame to last whole
    // hundredths of a second: 25 would give 4, but 30 gives 3.33.
    return table;
}

} // namespace

// The reference stays valid until the program's static objects are destroyed, and callers share
// the one table, which is const and so cannot be altered for a single run.
const OptionTable& RendererOptionTable()
{
    // Built at the first call, and only once even if several threads arrive together. Table()
    // copies PictureChoosers, PictureListNeeded and ChoosesTheScale, which are themselves set up
    // as the program starts, so the first call has to come after that: a static object in another
    // source file must not ask for the table in its constructor.
    static const OptionTable table = Table();
    return table;
}

} // namespace render
