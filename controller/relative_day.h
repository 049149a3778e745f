#pragma once

#include <QDate>

namespace controller {

// How a list of pictures heads a day: by its name for the last two, by its
// date before.
enum class RelativeDay
{
    Today,
    Yesterday,
    Earlier,
};

inline RelativeDay RelativeDayOf(QDate day, QDate today)
{
    if (day == today)
        return RelativeDay::Today;
    if (day == today.addDays(-1))
        return RelativeDay::Yesterday;
    return RelativeDay::Earlier;
}

} // namespace controller
