/*
 * Reads the ends of a period and picks the history entries between them. ParseWhen turns local
 * text into seconds since 1970, moving an end to the last second of what was written; WithinPeriod
 * compares entry times with those seconds and then keeps the newest few.
 */
#include "render/recorded_period.h"

#include <QDateTime>
#include <QRegularExpression>

namespace render {

QString WhenTakes()
{
    return QStringLiteral("a local date or time: 2026-12-18, 2026-12-18T14:05 or 2026-12-18T14:05:07");
}

std::optional<std::int64_t> ParseWhen(const QString& text, bool endOfIt)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    // The pattern takes hour and minute only together, so group 4 vouches for group 5 as well.
    const bool hasMinute = match.hasCaptured(4);
    const bool hasSecond = match.hasCaptured(6);
    const QTime time(hasMinute ? match.captured(4).toInt() : 0, hasMinute ? match.captured(5).toInt() : 0,
                     hasSecond ? match.captured(6).toInt() : 0);
    if (!time.isValid())
        return std::nullopt;
    const std::int64_t start = QDateTime(date, time).toSecsSinceEpoch();
    if (!endOfIt)
        return start;
    // The last second of the day, minute or second written, so that
    // --until 2026-12-18 takes in the whole of that day.
    if (!hasMinute)
        return QDateTime(date.addDays(1), QTime(0, 0)).toSecsSinceEpoch() - 1;
    // 14:05 ends at 14:05:00 + 59 = 14:05:59; 14:05:07 ends at itself.
    return start + (hasSecond ? 0 : 59);
}

std::vector<history::HistoryEntry> WithinPeriod(const std::vector<history::HistoryEntry>& entries,
                                               const RecordedPeriod& period)
{
    std::vector<history::HistoryEntry> chosen;
    for (const history::HistoryEntry& entry : entries) {
        if ((!period.since || entry.time >= *period.since) && (!period.until || entry.time <= *period.until))
            chosen.push_back(entry);
    }
    // The size check keeps end() minus last inside the vector. With 10 chosen and last 3, the
    // first 7 go, which are the oldest.
    if (period.last && chosen.size() > *period.last)
        chosen.erase(chosen.begin(), chosen.end() - static_cast<std::ptrdiff_t>(*period.last));
    return chosen;
}

} // namespace render
