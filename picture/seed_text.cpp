/*
 * Reads a seed digit by digit and words the refusal, both bound by MillisecondsPerDay, so the
 * limit in the message is the one enforced.
 */
#include "picture/seed_text.h"

#include "picture/message_text.h"

#include "picture/usage_error.h"
#include "generator/utc_clock.h"

using generator::MillisecondsPerDay;

namespace picture {

QString SeedTextTakes()
{
    return QStringLiteral("a time of day in milliseconds, 0-%1").arg(MillisecondsPerDay - 1);
}

std::uint32_t ParseSeedText(const QString& text)
{
    std::uint64_t seed = 0;
    bool ok = !text.isEmpty();
    for (const QChar digit : text) {
        if (digit < QLatin1Char('0') || digit > QLatin1Char('9')) {
            ok = false;
            break;
        }
        // The seed is below MillisecondsPerDay before this step, so the product stays small;
        // 86400000 is refused at its last digit, 86399999 passes.
        seed = seed * 10 + static_cast<std::uint64_t>(digit.unicode() - '0');
        // Stopping here keeps a long run of digits from overflowing.
        if (seed >= MillisecondsPerDay) {
            ok = false;
            break;
        }
    }
    if (!ok)
        throw UsageError(QStringLiteral("--seed takes %1, not '%2'").arg(SeedTextTakes(), Shortened(text)));
    return static_cast<std::uint32_t>(seed);
}

} // namespace picture
