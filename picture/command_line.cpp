/*
 * Reads a program's arguments by an OptionTable and throws UsageError when they break it. The
 * constructor checks the table itself, hands its rows to a QCommandLineParser, searches the raw
 * arguments for missing values and only then parses. CheckTheRules is a separate call, made once
 * the object exists, and compares what was parsed with the table's limits and rules. The lookups
 * go through the table's Row to an option's first name and ask the parser about that, so a name
 * the table lacks ends in std::logic_error instead of an empty answer.
 */
#include "picture/command_line.h"

#include "picture/usage_error.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace picture {

namespace {

// Serves both the constructor and HelpText, so --help lists exactly the options that parsing
// accepts. An empty valueName decides that an option is a plain switch; the parser expects a value
// for the others.
void Describe(QCommandLineParser& parser, const OptionTable& table)
{
    parser.setApplicationDescription(table.description);
    for (const OptionRow& row : table.options) {
        if (row.valueName.isEmpty())
            parser.addOption(QCommandLineOption(row.names, row.help));
        else
            parser.addOption(QCommandLineOption(row.names, row.help, row.valueName));
    }
    if (!table.arguments.name.isEmpty())
        parser.addPositionalArgument(table.arguments.name, table.arguments.help, table.arguments.syntax);
}

// Compares the whole argument, so "--output=x" does not match "--output": it carries its value
// with it and needs no search for one.
bool IsSpeltAs(const OptionRow& option, const QString& argument)
{
    return std::ranges::any_of(option.names, [&argument](const QString& name) { return Dashed(name) == argument; });
}

// "-1" or "-2.5" after an option is the value the user meant, not an option:
// no option's name starts with a digit.
bool IsNegativeNumber(const QString& argument)
{
    return argument.size() > 1 && argument[0] == QLatin1Char('-') && argument[1].isDigit();
}

void RejectMissingValues(const OptionTable& table, const QStringList& arguments)
{
    // Index 0 is the program's name, and after "--" everything is positional, even what looks like
    // an option.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        for (const OptionRow& option : table.options) {
            if (option.valueName.isEmpty() || !IsSpeltAs(option, arguments[i]))
                continue;
            // A lone "-" passes as a value because only longer arguments with a leading dash count
            // as options. "--" is longer, so an option right before it misses its value.
            const bool missing = i + 1 == arguments.size()
                || (arguments[i + 1].startsWith(QLatin1Char('-')) && arguments[i + 1].size() > 1);
            // With "--seed -5" the value is there but wrong, so it is quoted back; "--seed
            // --output" falls through to the message below. The bounds test comes first because
            // missing is also true at the end of the list.
            if (missing && i + 1 < arguments.size() && IsNegativeNumber(arguments[i + 1]))
                throw UsageError(QStringLiteral("%1 takes %2, not '%3'").arg(Typed(option), option.takes, arguments[i + 1]));
            if (missing)
                throw UsageError(QStringLiteral("%1 needs a value: %2").arg(Typed(option), option.takes));
        }
    }
}

// The parser's own messages for a malformed command line, with the option
// spelt as it is typed.
[[noreturn]] void RejectUnparsed(const QCommandLineParser& parser)
{
    if (!parser.unknownOptionNames().isEmpty())
        throw UsageError(QStringLiteral("unknown option '%1'; see --help for the options")
                             .arg(Dashed(parser.unknownOptionNames().constFirst())));
    throw UsageError(parser.errorText() + QStringLiteral(" See --help."));
}

// A rule naming no option of the table, or an option with a value that does
// not say what it takes, is the program's fault: found on every start, by
// every test that reads a command line, rather than when the rule is broken.
void CheckTheTable(const OptionTable& table)
{
    for (const OptionRow& option : table.options) {
        if (!option.valueName.isEmpty() && option.takes.isEmpty())
            throw std::logic_error("option --" + option.names.constLast().toStdString() + " does not say what it takes");
        // A copy, so that the optional needs rule can join the others and one loop covers both
        // kinds.
        std::vector<OptionRule> rules = option.cannotGoWith;
        if (option.needs)
            rules.push_back(*option.needs);
        for (const OptionRule& rule : rules) {
            for (const QString& other : rule.others) {
                // Row is called only for the exception it throws on an unknown name. The name of
                // the positional arguments is no option, so it must be let through before the
                // lookup.
                if (table.arguments.name.isEmpty() || other != table.arguments.name)
                    table.Row(other);
            }
        }
    }
}

} // namespace

CommandLine::CommandLine(const OptionTable& table, const QStringList& arguments)
    : table_(table), parser_(std::make_unique<QCommandLineParser>())
{
    CheckTheTable(table_);
    Describe(*parser_, table_);
    // Has to come before parse, which takes whatever follows an option as its value: "--output
    // --seed" would make "--seed" the output.
    RejectMissingValues(table_, arguments);
    if (!parser_->parse(arguments))
        RejectUnparsed(*parser_);
}

CommandLine::~CommandLine() = default;

void CommandLine::CheckTheRules() const
{
    // The parser lists a name once for each time it was typed, under the spelling used. Counts are
    // therefore summed over an option's names: "-o a --output b" gives 1 + 1 = 2 and is refused.
    const QStringList given = parser_->optionNames();
    for (const OptionRow& option : table_.options) {
        qsizetype times = 0;
        for (const QString& name : option.names)
            times += given.count(name);
        if (times > 1)
            throw UsageError(QStringLiteral("%1 is given %2 times; give each option once").arg(picture::Typed(option)).arg(times));
    }
    const QStringList arguments = Arguments();
    // The entry at index most is the first one too many: with most = 1 and two arguments, the
    // second is named.
    if (arguments.size() > table_.arguments.most) {
        QString message = table_.arguments.tooMany;
        throw UsageError(message.replace(QLatin1String("{argument}"), arguments[table_.arguments.most]));
    }
    for (const OptionRow& option : table_.options) {
        if (!parser_->isSet(option.names.constFirst()))
            continue;
        for (const OptionRule& rule : option.cannotGoWith) {
            if (const std::optional<QString> other = FirstGiven(rule.others))
                Refuse(option, rule, *other);
        }
        // Any one of the needed options satisfies the rule, but the message names the first, so a
        // needs rule must list at least one.
        if (option.needs && !FirstGiven(option.needs->others))
            Refuse(option, *option.needs, option.needs->others.constFirst());
    }
}

std::optional<QString> CommandLine::FirstGiven(const QStringList& names) const
{
    for (const QString& name : names) {
        // The arguments' name is compared before IsSet is tried, since IsSet would look it up as
        // an option and throw.
        const bool given = !table_.arguments.name.isEmpty() && name == table_.arguments.name ? !Arguments().isEmpty()
                                                                                             : IsSet(name);
        if (given)
            return name;
    }
    return std::nullopt;
}

// Fills the two placeholders of the rule's message. The arguments' name goes in as it stands, an
// option's with its dashes and all its spellings.
void CommandLine::Refuse(const OptionRow& option, const OptionRule& rule, const QString& other) const
{
    const QString typedOther = other == table_.arguments.name ? other : picture::Typed(table_.Row(other));
    QString message = rule.message;
    message.replace(QLatin1String("{option}"), picture::Typed(option));
    throw UsageError(message.replace(QLatin1String("{other}"), typedOther));
}

bool CommandLine::IsSet(QStringView name) const
{
    return parser_->isSet(table_.Row(name).names.constFirst());
}

// For a repeated option the parser returns the last value, and for one not given an empty string,
// so a caller that must tell absence from an empty value asks IsSet.
QString CommandLine::Value(QStringView name) const
{
    return parser_->value(table_.Row(name).names.constFirst());
}

QStringList CommandLine::Arguments() const
{
    return parser_->positionalArguments();
}

QString CommandLine::Typed(QStringView name) const
{
    return picture::Typed(table_.Row(name));
}

void CommandLine::RefuseValue(QStringView name) const
{
    const OptionRow& option = table_.Row(name);
    // One arg call fills all three places at once, so a "%2" typed inside the value is shown as it
    // is and not replaced in turn.
    throw UsageError(QStringLiteral("%1 takes %2, not '%3'").arg(picture::Typed(option), option.takes, Value(name)));
}

qlonglong CommandLine::Number(QStringView name, qlonglong low, qlonglong high) const
{
    // The pattern turns away signs, which toLongLong would accept, and the empty value of an
    // option not given. A number too long for 64 bits passes the pattern but clears ok below.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString text = Value(name);
    bool ok = digits.match(text).hasMatch();
    const qlonglong number = ok ? text.toLongLong(&ok) : 0;
    // Both ends are allowed: for 1 to 1024, "1" and "1024" pass, "0" and "1025" are refused.
    if (!ok || number < low || number > high)
        RefuseValue(name);
    return number;
}

QString HelpText(const OptionTable& table)
{
    QCommandLineParser parser;
    Describe(parser, table);
    // The parser would put the path the program was started by in the usage
    // line, or nothing before there is an application object.
    const QString text = parser.helpText();
    // Keeps the parser's text from " [options]" on and replaces what precedes it. The parser
    // writes that marker only when it has options, so the table must hold at least one.
    return QStringLiteral("Usage: ") + table.program + text.mid(text.indexOf(QLatin1String(" [options]")));
}

} // namespace picture
