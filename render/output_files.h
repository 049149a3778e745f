#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Stands for the picture's seed in an output file name.
inline constexpr char SeedPlaceholder[] = "{seed}";

// The file of the picture with this seed: the pattern with every {seed}
// replaced by it.
QString OutputFileName(const QString& pattern, std::optional<std::uint32_t> seed);

// Checks, before anything is rendered, that the file of every picture of the
// run can be written: not a folder, not read-only, in a folder that takes new
// files. Throws UsageError naming the option that gave the pattern and the
// file.
void CheckOutputsWritable(const QString& option, const QString& pattern, std::optional<std::uint32_t> firstSeed,
                          std::uint32_t count);
