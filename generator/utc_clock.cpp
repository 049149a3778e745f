/*
 * Takes the system clock's time since the epoch in milliseconds and keeps the remainder of whole
 * days.
 */
#include "generator/utc_clock.h"

#include <chrono>

namespace generator {

std::uint32_t UtcMillisecondOfDay()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(sinceEpoch.count() % MillisecondsPerDay);
}

} // namespace generator
