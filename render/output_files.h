#pragma once

#include "render_request.h"

#include <QString>

#include <cstdint>
#include <optional>

// Stands for the picture's seed in an output file name.
inline constexpr char SeedPlaceholder[] = "{seed}";

// The file of the picture with this seed: the pattern with every {seed}
// replaced by it.
QString OutputFileName(const QString& pattern, std::optional<std::uint32_t> seed);

// Checks, before anything is drawn, every file the request writes: each one
// a regular file or a new one, its name short enough for the file system, in
// a folder that takes new files, and no two of them the same file however
// they are spelt. request.firstSeed must be set unless the request gives
// draws. Throws UsageError naming the option that gave the file.
void CheckOutputs(const RenderRequest& request);
