#pragma once

#include <cstdint>

namespace generator {

inline constexpr std::uint32_t MillisecondsPerDay = 86'400'000;

// The UTC time of day in milliseconds, 0 ... MillisecondsPerDay - 1.
std::uint32_t UtcMillisecondOfDay();

} // namespace generator
