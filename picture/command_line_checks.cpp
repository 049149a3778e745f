/*
 * Checks a command line against QCommandLineOption objects and a parser that the caller owns,
 * without an option table. RejectMissingValues works on the raw arguments and belongs before
 * parsing, as the parser would take a following option for a value. RejectRepeated and
 * RejectUnparsed read the parser's results and so need it to have parsed.
 */
#include "picture/command_line_checks.h"

#include "picture/usage_error.h"

#include <algorithm>

namespace picture {

namespace {

QString Dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// An argument with its value attached, such as "--output=x", is not equal to any dashed name and
// is passed over.
bool IsSpeltAs(const QCommandLineOption& option, const QString& argument)
{
    return std::ranges::any_of(option.names(), [&argument](const QString& name) { return Dashed(name) == argument; });
}

// "-1" or "-2.5" after an option is the value the user meant, not an option:
// no option's name starts with a digit.
bool IsNegativeNumber(const QString& argument)
{
    return argument.size() > 1 && argument[0] == QLatin1Char('-') && argument[1].isDigit();
}

} // namespace

QString Shown(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << Dashed(name);
    return names.join(QLatin1Char('/'));
}

void RejectMissingValues(const QStringList& arguments, const std::vector<ValuedOption>& valued)
{
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        // The pairs hold plain pointers that are dereferenced here, so each option must exist for
        // the length of the call.
        for (const auto& [option, takes] : valued) {
            if (!IsSpeltAs(*option, arguments[i]))
                continue;
            // The end of the list counts as missing, and so does a following argument with a
            // leading dash, except "-" alone.
            const bool missing = i + 1 == arguments.size()
                || (arguments[i + 1].startsWith(QLatin1Char('-')) && arguments[i + 1].size() > 1);
            if (missing && i + 1 < arguments.size() && IsNegativeNumber(arguments[i + 1]))
                throw UsageError(QStringLiteral("%1 takes %2, not '%3'").arg(Shown(*option), takes, arguments[i + 1]));
            if (missing)
                throw UsageError(QStringLiteral("%1 needs a value: %2").arg(Shown(*option), takes));
        }
    }
}

void RejectRepeated(const QCommandLineParser& parser, const std::vector<const QCommandLineOption*>& options)
{
    const QStringList given = parser.optionNames();
    for (const QCommandLineOption* option : options) {
        qsizetype times = 0;
        // Summing over all names catches mixed spellings: one "-o" and one "--output" make 2.
        for (const QString& name : option->names())
            times += given.count(name);
        if (times > 1)
            throw UsageError(QStringLiteral("%1 is given %2 times; give each option once").arg(Shown(*option)).arg(times));
    }
}

void RejectUnparsed(const QCommandLineParser& parser)
{
    if (!parser.unknownOptionNames().isEmpty())
        throw UsageError(QStringLiteral("unknown option '%1'; see --help for the options")
                             .arg(Dashed(parser.unknownOptionNames().constFirst())));
    throw UsageError(parser.errorText() + QStringLiteral(" See --help."));
}

QString HelpTextOf(const QCommandLineParser& parser, const QString& program)
{
    const QString text = parser.helpText();
    // Relies on the parser having at least one option, without which its usage line has no "
    // [options]" to cut at.
    return QStringLiteral("Usage: ") + program + text.mid(text.indexOf(QLatin1String(" [options]")));
}

} // namespace picture
