#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace picture {

// A rule an option keeps with others: it cannot go with any of them, or it
// needs one of them. The message is the whole line that refuses a command
// line breaking it, "{option}" standing for the option as it is typed and
// "{other}" for the other one.
struct OptionRule
{
    QStringList others{};
    QString message{};
};

// One option a program takes, and everything the program says of it:
// its entry in --help, what the lines refusing its value say it takes, and
// the options it cannot go with or needs. Its handling, what the value
// means, is the program's.
struct OptionRow
{
    // One letter for a short name ("o" is typed -o), longer for a long one.
    QStringList names{};
    // The value's name in --help, "FILE"; empty for an option without one.
    QString valueName{};
    QString help{};
    // What the value takes, "a number of threads, 1-1024", for the lines
    // that refuse a value or its absence; empty for an option without one.
    QString takes{};
    std::vector<OptionRule> cannotGoWith{};
    std::optional<OptionRule> needs{};
};

// What a program takes besides options, such as the window's picture file.
struct ArgumentsRow
{
    // The name the rules and --help use for them; empty when the program
    // takes none.
    QString name;
    QString help;
    // How --help writes them, "[FILE.png]".
    QString syntax;
    qsizetype most = 0;
    // The line refusing one too many, "{argument}" standing for it.
    QString tooMany;
};

// A program's command line: every option it takes, in the order --help
// lists them and the checks go through them.
struct OptionTable
{
    QString program;
    QString description;
    std::vector<OptionRow> options;
    ArgumentsRow arguments;

    // The row of the option with this name, any of its names. A name not in
    // the table is a fault of the program, not of its user: throws
    // std::logic_error.
    const OptionRow& Row(QStringView name) const;
};

// An option as it is typed: "--seed", or "-o/--output" with every name.
QString Typed(const OptionRow& option);

// How one name of an option is typed: "-o", "--output".
QString Dashed(const QString& name);

} // namespace picture
