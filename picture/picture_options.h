#pragma once

#include "generator/drawing_run.h"
#include "picture/command_line.h"
#include "picture/option_table.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace picture {

// The options both programs take under the same names: the picture's seed,
// the two run options, help and version. Each program says in its own help
// what the first three do there, and what they cannot go with, so it passes
// those in.
OptionRow SeedRow(const QString& help, std::vector<OptionRule> cannotGoWith = {});
OptionRow ExtraRow(const QString& help, std::vector<OptionRule> cannotGoWith = {});
OptionRow IntensifyRow(const QString& help, std::vector<OptionRule> cannotGoWith = {});
OptionRow HelpRow();
OptionRow VersionRow();

// The seed given, if any; throws UsageError for one that is not a seed.
std::optional<std::uint32_t> SeedGiven(const CommandLine& line);

// The run options --extra and --intensify set, at scale 1.
generator::RunOptions RunOptionsGiven(const CommandLine& line);

} // namespace picture
