/*
 * Finds options in a table by any of their names and spells those names with their dashes.
 */
#include "picture/option_table.h"

#include <algorithm>
#include <stdexcept>

namespace picture {

// The reference points into options, so it holds only while the table lives and that vector is
// unchanged.
const OptionRow& OptionTable::Row(QStringView name) const
{
    const auto row = std::ranges::find_if(options, [name](const OptionRow& option) { return option.names.contains(name); });
    if (row == options.end())
        throw std::logic_error("no option '" + name.toString().toStdString() + "' in the table of " + program.toStdString());
    return *row;
}

QString Dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString Typed(const OptionRow& option)
{
    QStringList names;
    for (const QString& name : option.names)
        names << Dashed(name);
    return names.join(QLatin1Char('/'));
}

} // namespace picture
