/*
 * Turns the text given to --draws into the list of integers for a run, or throws UsageError with
 * the whole expected list in the message. DrawBounds supplies the limits and DrawNames the labels,
 * matched by index, so both must have the same length and order for the same options. Parsing goes
 * through three stages: each entry is an integer, the count is right, each value is in range.
 */
#include "picture/draws_list.h"

#include "picture/usage_error.h"

#include <QRegularExpression>
#include <QStringList>

using generator::DrawBounds;
using generator::RunOptions;

namespace picture {

namespace {

QString DrawRange(int bound)
{
    // The bound itself is excluded: 10000 is shown as "0-9999".
    return QStringLiteral("0-%1").arg(bound - 1);
}

// "PaletteOffset 0-9999, d1 0-1, ...": the list a run with these options
// expects, for the messages that reject a list.
QString ExpectedDraws(RunOptions options)
{
    const std::vector<int> bounds = DrawBounds(options);
    const std::vector<QString> names = DrawNames(options);
    QStringList parts;
    for (std::size_t i = 0; i < bounds.size(); ++i)
        parts << names[i] + QLatin1Char(' ') + DrawRange(bounds[i]);
    return parts.join(QStringLiteral(", "));
}

} // namespace

std::vector<QString> DrawNames(RunOptions options)
{
    std::vector<QString> names{QStringLiteral("PaletteOffset")};
    // The four extra draws sit between PaletteOffset and d1, so a list has five names without
    // extraFormula and nine with it.
    if (options.extraFormula)
        names.insert(names.end(), {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K4")});
    names.insert(names.end(), {QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("segment start"),
                               QStringLiteral("segment end")});
    return names;
}

std::vector<int> ParseDrawsList(const QString& text, RunOptions options)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    const std::vector<int> bounds = DrawBounds(options);
    const std::vector<QString> names = DrawNames(options);
    const QString expected = QStringLiteral("; it takes comma-separated integers in the order drawn: ") + ExpectedDraws(options);

    // Empty parts are kept, so an empty text or a trailing comma yields an empty entry, which the
    // integer pattern refuses.
    const QStringList entries = text.split(QLatin1Char(','));
    std::vector<qlonglong> values;
    for (const QString& entry : entries) {
        const QString trimmed = entry.trimmed();
        if (!integer.match(trimmed).hasMatch())
            throw UsageError(QStringLiteral("--draws: '%1' is not an integer%2").arg(trimmed, expected));
        bool ok = false;
        const qlonglong value = trimmed.toLongLong(&ok);
        // Too long for 64 bits is out of every draw's range anyway.
        values.push_back(ok ? value : -1);
    }

    // Must precede the range checks, which index bounds and names by the position of the value.
    if (values.size() != bounds.size())
        throw UsageError(QStringLiteral("--draws: %1 draws given, but a picture %2 takes %3%4")
                             .arg(values.size())
                             .arg(options.extraFormula ? QStringLiteral("with --extra") : QStringLiteral("without --extra"))
                             .arg(bounds.size())
                             .arg(expected));

    std::vector<int> draws;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The message quotes the entry as typed, not values[i], because -1 may stand in for a
        // number too long to hold.
        if (values[i] < 0 || values[i] >= bounds[i])
            throw UsageError(QStringLiteral("--draws: %1 (draw %2) is %3, outside %4%5")
                                 .arg(names[i])
                                 .arg(i + 1)
                                 .arg(entries[static_cast<qsizetype>(i)].trimmed(), DrawRange(bounds[i]), expected));
        // The cast loses nothing: the value is at least 0 and below a bound that is itself an int.
        draws.push_back(static_cast<int>(values[i]));
    }
    return draws;
}

} // namespace picture
