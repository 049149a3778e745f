/*
 * Adds the zone's offset to a UTC time and splits the sum into a date and a second of the day,
 * keeping each offset in a map that const calls fill without a lock.
 */
#include "controller/local_clock.h"

#include <QDateTime>

#include <utility>

namespace controller {

namespace {

constexpr std::int64_t QuarterHour = 15 * 60;
constexpr std::int64_t Day = 24 * 60 * 60;

// Rounds down where C++ rounds towards zero, for positive divisors: second -1 falls on day -1, 31
// December 1969, at second 86399.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
{
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

} // namespace

LocalClock::LocalClock(QTimeZone zone) : zone_(std::move(zone)) {}

LocalTime LocalClock::At(std::int64_t utcSeconds) const
{
    const std::int64_t local = utcSeconds + OffsetAt(utcSeconds);
    const std::int64_t days = FloorDivide(local, Day);
    return LocalTime{QDate(1970, 1, 1).addDays(days), static_cast<int>(local - days * Day)};
}

int LocalClock::OffsetAt(std::int64_t utcSeconds) const
{
    const std::int64_t quarter = FloorDivide(utcSeconds, QuarterHour);
    const auto known = offsetOfQuarterHour_.find(quarter);
    if (known != offsetOfQuarterHour_.end())
        return known->second;
    const int offset = zone_.offsetFromUtc(QDateTime::fromSecsSinceEpoch(quarter * QuarterHour, QTimeZone::utc()));
    offsetOfQuarterHour_.emplace(quarter, offset);
    return offset;
}

} // namespace controller
