#pragma once

#include "generator/drawing_run.h"

#include <QString>

#include <vector>

namespace picture {

// Reads a comma-separated list of draws and checks it against what a run with
// these options draws: how many, and each one's range. Throws UsageError
// naming --draws and the offending entry.
std::vector<int> ParseDrawsList(const QString& text, generator::RunOptions options);

// What each draw of a run with these options means, in the order drawn.
std::vector<QString> DrawNames(generator::RunOptions options);

} // namespace picture
