#pragma once

#include "picture/option_table.h"

namespace render {

// The largest --threads.
inline constexpr int MaxThreads = 1024;
// Every picture of every option set.
inline constexpr qlonglong MaxFinest = 4LL * 86'400'000;

// Every option of the renderer, from which its parsing, --help and the
// checks of options that cannot go together follow.
const picture::OptionTable& RendererOptionTable();

} // namespace render
