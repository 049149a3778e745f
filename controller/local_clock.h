#pragma once

#include <QDate>
#include <QTimeZone>

#include <cstdint>
#include <unordered_map>

namespace controller {

// A time in seconds since 1970 as the user's clock shows it.
struct LocalTime
{
    QDate date;
    int secondOfDay = 0;
};

// Turns times since 1970 into the time zone's dates and times of day, for
// lists of many thousand pictures: a zone changes its offset from UTC only
// on a quarter hour, so the offset is looked up once per quarter hour met
// and the rest is integer arithmetic.
class LocalClock
{
public:
    explicit LocalClock(QTimeZone zone = QTimeZone::systemTimeZone());

    LocalTime At(std::int64_t utcSeconds) const;

private:
    int OffsetAt(std::int64_t utcSeconds) const;

    QTimeZone zone_;
    mutable std::unordered_map<std::int64_t, int> offsetOfQuarterHour_;
};

} // namespace controller
