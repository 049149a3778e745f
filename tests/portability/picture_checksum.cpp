// Prints one line per picture: what chose it, a hash of its pixels, the
// counts of its run and, at scale 1, its measures and verdict. Two builds of the generator draw the same pictures
// exactly when they print the same lines, so the lines of different
// platforms can be compared as text.

#include "generator/drawing_run.h"
#include "generator/offscreen_host.h"
#include "generator/recording_random.h"
#include "generator/scripted_random.h"
#include "generator/seeded_random.h"
#include "generator/utc_clock.h"
#include "measures/dull_verdict.h"
#include "measures/picture_measures.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

using generator::DrawBounds;
using generator::DrawPicture;
using generator::MillisecondsPerDay;
using generator::OffscreenHost;
using generator::PictureScale;
using generator::RandomSource;
using generator::RecordingRandom;
using generator::RunOptions;
using generator::ScriptedRandom;
using generator::SeededRandom;
using generator::Surface;
using generator::TColor;

namespace {

// A bad command line; what() names what was wrong.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct Picture
{
    std::optional<std::uint32_t> seed; // else drawn from draws
    std::vector<int> draws;
};

struct Request
{
    RunOptions options;
    std::vector<Picture> pictures;
};

// Digits only, no sign or space, and no more than fits.
std::optional<long long> ParseInteger(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    return value;
}

// N, a whole scale, or M/120.
std::optional<PictureScale> ParseScale(std::string_view text)
{
    const std::string_view over = "/120";
    if (text.ends_with(over)) {
        const std::optional<long long> numerator = ParseInteger(text.substr(0, text.size() - over.size()));
        if (!numerator || *numerator < PictureScale::MinNumerator || *numerator > PictureScale::MaxNumerator)
            return std::nullopt;
        return PictureScale::Fine(static_cast<int>(*numerator));
    }
    const std::optional<long long> factor = ParseInteger(text);
    if (!factor || *factor < 1 || *factor > PictureScale::MaxWhole)
        return std::nullopt;
    return PictureScale::Whole(static_cast<int>(*factor));
}

std::uint32_t ParseSeed(std::string_view text)
{
    const std::optional<long long> seed = ParseInteger(text);
    if (!seed || *seed >= MillisecondsPerDay)
        throw UsageError("seed '" + std::string(text) + "' is not a time of day in milliseconds, 0-"
                         + std::to_string(MillisecondsPerDay - 1));
    return static_cast<std::uint32_t>(*seed);
}

std::vector<long long> ParseDrawsList(std::string_view text)
{
    std::vector<long long> values;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        const std::optional<long long> value = ParseInteger(entry);
        if (!value)
            throw UsageError("--draws: '" + std::string(entry) + "' is not a non-negative integer");
        values.push_back(*value);
        if (comma == std::string_view::npos)
            return values;
        text.remove_prefix(comma + 1);
    }
}

// The draws must fit the run the options choose, so that a bad list is
// reported here rather than halfway through a picture.
std::vector<int> CheckDraws(const std::vector<long long>& values, RunOptions options)
{
    const std::vector<int> bounds = DrawBounds(options);
    if (values.size() != bounds.size())
        throw UsageError("--draws: " + std::to_string(values.size()) + " draws given, but a picture "
                         + (options.extraFormula ? "with" : "without") + " --extra takes "
                         + std::to_string(bounds.size()));
    std::vector<int> draws;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] >= bounds[i])
            throw UsageError("--draws: draw " + std::to_string(i + 1) + " is " + std::to_string(values[i])
                             + ", outside 0-" + std::to_string(bounds[i] - 1));
        draws.push_back(static_cast<int>(values[i]));
    }
    return draws;
}

Request ParseCommandLine(int argc, char** argv)
{
    Request request;
    // Options apply to every picture, wherever they stand, so draws lists are
    // checked once all options are known.
    std::vector<std::optional<std::vector<long long>>> drawsLists;
    std::vector<std::uint32_t> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--extra") {
            request.options.extraFormula = true;
        } else if (argument == "--intensify") {
            request.options.intensify = true;
        } else if (argument == "--scale") {
            const std::optional<PictureScale> scale = i + 1 < argc ? ParseScale(argv[i + 1]) : std::nullopt;
            if (!scale)
                throw UsageError("--scale needs a scale after it, 1-" + std::to_string(PictureScale::MaxWhole) + " or M/120 for M "
                                 + std::to_string(PictureScale::MinNumerator) + "-" + std::to_string(PictureScale::MaxNumerator));
            request.options.scale = *scale;
            ++i;
        } else if (argument == "--draws") {
            if (i + 1 == argc)
                throw UsageError("--draws needs a comma-separated list of draws after it");
            drawsLists.emplace_back(ParseDrawsList(argv[++i]));
        } else if (argument.starts_with("-")) {
            throw UsageError("unknown option '" + std::string(argument)
                             + "'; it takes --extra, --intensify, --scale N or M/120 and --draws D1,D2,...");
        } else {
            seeds.push_back(ParseSeed(argument));
            drawsLists.emplace_back(std::nullopt);
        }
    }
    if (drawsLists.empty())
        throw UsageError("no picture given: name seeds or --draws D1,D2,... lists, after --extra or --intensify if wanted");

    auto nextSeed = seeds.begin();
    for (const std::optional<std::vector<long long>>& values : drawsLists) {
        if (values)
            request.pictures.push_back(Picture{std::nullopt, CheckDraws(*values, request.options)});
        else
            request.pictures.push_back(Picture{*nextSeed++, {}});
    }
    return request;
}

// FNV-1a over each colour as four little-endian bytes, so the hash does not
// depend on how the platform lays out a TColor in memory.
std::uint64_t PixelHash(const Surface& surface)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    const TColor* pixels = surface.Bits();
    for (std::size_t i = 0; i < surface.PixelCount(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (pixels[i] >> shift) & 0xFFu;
            hash *= 0x100000001B3ULL;
        }
    }
    return hash;
}

// A whole scale as its factor, as the lines were before there were others.
std::string ScaleText(PictureScale scale)
{
    if (scale.IsWhole())
        return std::to_string(scale.WholeFactor());
    return std::to_string(scale.Numerator()) + "/" + std::to_string(PictureScale::Denominator);
}

std::string JoinDraws(const std::vector<int>& draws)
{
    std::string text;
    for (const int draw : draws) {
        if (!text.empty())
            text += ',';
        text += std::to_string(draw);
    }
    return text;
}

void PrintChecksum(const Picture& picture, RunOptions options)
{
    std::unique_ptr<RandomSource> source;
    if (picture.seed)
        source = std::make_unique<SeededRandom>(*picture.seed);
    else
        source = std::make_unique<ScriptedRandom>(picture.draws);
    RecordingRandom recording(*source);
    OffscreenHost host(recording, options);
    DrawPicture(host);

    const std::string chosenBy = picture.seed ? "seed=" + std::to_string(*picture.seed) : "seed=-";
    std::printf("%s extra=%d intensify=%d scale=%s draws=%s fnv1a=%016llx set_pixel_calls=%lld pixels_inside=%lld repaints=%d",
                chosenBy.c_str(), options.extraFormula ? 1 : 0, options.intensify ? 1 : 0, ScaleText(options.scale).c_str(),
                JoinDraws(recording.Draws()).c_str(), static_cast<unsigned long long>(PixelHash(host.Picture())),
                static_cast<long long>(host.Picture().SetPixelCalls()),
                static_cast<long long>(host.Picture().PixelsInside()), host.Repaints());
    // The measures are of scale-1 drawings only; a larger drawing would
    // only repeat them at the cost of a second run.
    if (options.scale == PictureScale{}) {
        const measures::PictureMeasures measured = measures::MeasureSurface(host.Picture());
        std::printf(" lit=%d tiles=%d dimension=%s hue_entropy=%s dull=%d", measured.lit, measured.tiles,
                    measures::MilliText(measured.dimensionMilli).c_str(), measures::MilliText(measured.hueEntropyMilli).c_str(),
                    measures::IsDull(measured) ? 1 : 0);
    }
    std::printf("\n");
    // A comparison reading the lines as they come sees each picture at once.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    Request request;
    try {
        request = ParseCommandLine(argc, argv);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "picture_checksum: %s\n", error.what());
        return 2;
    }
    try {
        for (const Picture& picture : request.pictures)
            PrintChecksum(picture, request.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "picture_checksum: %s\n", error.what());
        return 1;
    }
    return 0;
}
