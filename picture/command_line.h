#pragma once

#include "picture/option_table.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

class QCommandLineParser;

namespace picture {

// A program's arguments read by its option table. Every line refusing them
// is thrown as UsageError in the words both programs share; the program
// prints it and ends with status 2. Options are looked up by any of their
// names, the arguments besides them by the table's name for them.
class CommandLine
{
public:
    // Reads the arguments, the program's name first, by the table, which
    // must outlive this. Refuses an unknown option and an option missing
    // its value: one that takes a value, written on its own and followed by
    // nothing or by what looks like another option. No value starts with
    // '-': seeds, counts, rates and draws are never negative, and a file
    // whose name does can be given as ./-name. A negative number after it is
    // refused as the value it was meant to be, in the words of a value out
    // of range.
    CommandLine(const OptionTable& table, const QStringList& arguments);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Each option given once (a second --seed or -o would silently overrule
    // the first), no more arguments than the program takes, and every rule
    // of the table kept; refuses the first that is not, in the table's
    // order. Made after --help and --version, which win over everything.
    void CheckTheRules() const;

    bool IsSet(QStringView name) const;
    QString Value(QStringView name) const;
    QStringList Arguments() const;

    // The option as it is typed, for messages: "-o/--output".
    QString Typed(QStringView name) const;

    // Refuses the option's value: "--fit takes <what it takes>, not '<value>'".
    [[noreturn]] void RefuseValue(QStringView name) const;

    // The option's value, decimal digits only, from low to high; refused
    // otherwise.
    qlonglong Number(QStringView name, qlonglong low, qlonglong high) const;

private:
    // The first of the options, or the table's name for the arguments, that
    // is given.
    std::optional<QString> FirstGiven(const QStringList& names) const;
    [[noreturn]] void Refuse(const OptionRow& option, const OptionRule& rule, const QString& other) const;

    const OptionTable& table_;
    std::unique_ptr<QCommandLineParser> parser_;
};

// The program's --help: usage line, description, options and arguments.
QString HelpText(const OptionTable& table);

} // namespace picture
