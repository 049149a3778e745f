#pragma once

#include "generator/drawing_run.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <cstdint>
#include <optional>

namespace picture {

// The options both programs take under the same names: the picture's seed,
// the two run options, help and version. Each program says in its own help
// what the first three do there, so it passes their descriptions in.
struct PictureOptions
{
    PictureOptions(const QString& seedDescription, const QString& extraDescription, const QString& intensifyDescription);

    QCommandLineOption seed;
    QCommandLineOption extra;
    QCommandLineOption intensify;
    QCommandLineOption help;
    QCommandLineOption version;

    // The seed given, if any; throws UsageError for one that is not a seed.
    std::optional<std::uint32_t> SeedGiven(const QCommandLineParser& parser) const;

    // The run options --extra and --intensify set, at scale 1.
    generator::RunOptions RunOptionsGiven(const QCommandLineParser& parser) const;
};

} // namespace picture
