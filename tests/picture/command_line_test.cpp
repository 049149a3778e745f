/*
 * Tests a parser that takes its options, rules and wording from a table, using a small table of
 * its own. Building a CommandLine checks the table and reads the arguments, CheckTheRules then
 * applies the rules between options, and Number checks a value's range when it is asked for. A
 * user's mistake comes out as a UsageError whose text is compared word for word, while a mistake
 * in the table or in a name asked for is a std::logic_error. The help text is made from the same
 * table.
 */
#include "picture/command_line.h"
#include "picture/option_table.h"
#include "picture/usage_error.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

using picture::CommandLine;
using picture::HelpText;
using picture::OptionRow;
using picture::OptionRule;
using picture::OptionTable;
using picture::UsageError;

namespace {

// A program of the test's own: a few options of every kind and every rule.
OptionTable Table()
{
    // Row order matters to the tests below: they reach loud as options[1] and rate as options[3],
    // and the help lists the rows in this order.
    OptionTable table;
    table.program = QStringLiteral("sample");
    table.description = QStringLiteral("Samples.");
    // The name FILE also serves in the rules, where the row for number refuses to go with it just
    // as it might with another option.
    table.arguments = {.name = QStringLiteral("FILE"),
                       .help = QStringLiteral("A file."),
                       .syntax = QStringLiteral("[FILE]"),
                       .most = 1,
                       .tooMany = QStringLiteral("unexpected argument '{argument}': one file at most")};
    // Messages join a row's names in this order, as in -n/--number. Braced words are filled in
    // when a rule is broken, and a row with a value name must also say what it takes.
    table.options = {
        {.names = {QStringLiteral("n"), QStringLiteral("number")},
         .valueName = QStringLiteral("N"),
         .help = QStringLiteral("A number."),
         .takes = QStringLiteral("a number, 1-10"),
         .cannotGoWith = {{{QStringLiteral("FILE")}, QStringLiteral("{option} cannot go with a file")}}},
        {.names = {QStringLiteral("loud")},
         .help = QStringLiteral("Loudly."),
         .cannotGoWith = {{{QStringLiteral("quiet"), QStringLiteral("n")},
                           QStringLiteral("{option} and {other} cannot go together")}}},
        {.names = {QStringLiteral("quiet")}, .help = QStringLiteral("Quietly.")},
        {.names = {QStringLiteral("rate")},
         .valueName = QStringLiteral("R"),
         .help = QStringLiteral("A rate."),
         .takes = QStringLiteral("a rate"),
         .needs = OptionRule{{QStringLiteral("loud")}, QStringLiteral("{option} needs {other}")}},
    };
    return table;
}

const OptionTable Sample = Table();

// The line that refuses the arguments, or "" for none.
std::string Refusal(const QStringList& arguments)
{
    // A refusal may come from any of three steps: the constructor, the rules or the range check.
    // Only UsageError is turned into text, so a fault in the table leaves this function as an
    // exception and fails the test.
    try {
        // The first item stands for the program's name, as in argv, and is not read as an
        // argument.
        const CommandLine line(Sample, QStringList{QStringLiteral("sample")} + arguments);
        line.CheckTheRules();
        // The range is checked only when asked for, so -n 11 would pass unnoticed without this. It
        // is skipped when the option is absent, as there is no value to read.
        if (line.IsSet(u"number"))
            line.Number(u"n", 1, 10);
        return {};
    } catch (const UsageError& error) {
        return error.what();
    }
}

struct RefusedLine
{
    const char* name;
    QStringList arguments;
    // The whole message, or empty when the line must be accepted.
    const char* refusal;
};

void PrintTo(const RefusedLine& line, std::ostream* out)
{
    *out << line.arguments.join(QLatin1Char(' ')).toStdString();
}

class CommandLineRefuses : public testing::TestWithParam<RefusedLine> {};

// Compares the full text, so a change of wording in the table or the parser has to be made here
// too.
TEST_P(CommandLineRefuses, InTheWordsOfItsTable)
{
    EXPECT_EQ(Refusal(GetParam().arguments), GetParam().refusal);
}

// Some cases turn on fine distinctions. After -n, --loud is an option and so the value is missing,
// but -3 is taken as the value and refused by its range. After -- the word --number is the one
// file allowed. Repeats are counted over all spellings of an option. With --quiet --loud the
// message still names loud first, because the rule stands in loud's row, whatever order was typed.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineRefuses,
    testing::Values(
        RefusedLine{"NothingWrong", {"--loud", "--rate", "2", "file"}, ""},
        RefusedLine{"NumberInRange", {"-n", "10", "--quiet"}, ""},
        RefusedLine{"Unknown", {"--colour"}, "unknown option '--colour'; see --help for the options"},
        RefusedLine{"UnknownShort", {"-x"}, "unknown option '-x'; see --help for the options"},
        RefusedLine{"FlagWithValue", {"--loud=1"}, "Unexpected value after '--loud'. See --help."},
        RefusedLine{"MissingValueAtTheEnd", {"--number"}, "-n/--number needs a value: a number, 1-10"},
        RefusedLine{"MissingValueBeforeAnOption", {"-n", "--loud"}, "-n/--number needs a value: a number, 1-10"},
        RefusedLine{"NegativeValue", {"-n", "-3"}, "-n/--number takes a number, 1-10, not '-3'"},
        RefusedLine{"AfterTheEndOfOptions", {"--", "--number"}, ""},
        RefusedLine{"OutOfRange", {"-n", "11"}, "-n/--number takes a number, 1-10, not '11'"},
        RefusedLine{"NotDigits", {"--number", "+3"}, "-n/--number takes a number, 1-10, not '+3'"},
        RefusedLine{"GivenTwiceSpeltTwoWays", {"-n", "3", "--number", "4"}, "-n/--number is given 2 times; give each option once"},
        RefusedLine{"FlagThrice", {"--quiet", "--quiet", "--quiet"}, "--quiet is given 3 times; give each option once"},
        RefusedLine{"TooManyArguments", {"a", "b"}, "unexpected argument 'b': one file at most"},
        RefusedLine{"CannotGoWithTheArgument", {"a", "-n", "3"}, "-n/--number cannot go with a file"},
        RefusedLine{"CannotGoWithAnOption", {"--quiet", "--loud"}, "--loud and --quiet cannot go together"},
        RefusedLine{"NamesTheOtherAsTyped", {"--loud", "-n", "3"}, "--loud and -n/--number cannot go together"},
        RefusedLine{"NeedsAnother", {"--rate", "2"}, "--rate needs --loud"}),
    CaseName());

TEST(CommandLine, ReadsValuesAndArgumentsByAnyName)
{
    const CommandLine line(Sample, {QStringLiteral("sample"), QStringLiteral("--number"), QStringLiteral("7"),
                                    QStringLiteral("file")});
    // Typed as --number yet found as n: any name of a row leads to the same value, and Typed gives
    // all its names, not the one used.
    EXPECT_TRUE(line.IsSet(u"n"));
    EXPECT_EQ(line.Value(u"number"), QStringLiteral("7"));
    // The limits come from the caller, while the words "1-10" in a refusal come from the table, so
    // the two must be changed together.
    EXPECT_EQ(line.Number(u"n", 1, 10), 7);
    EXPECT_FALSE(line.IsSet(u"loud"));
    EXPECT_EQ(line.Arguments(), QStringList{QStringLiteral("file")});
    EXPECT_EQ(line.Typed(u"number"), QStringLiteral("-n/--number"));
}

// A name the table does not have is the program's fault, found at once.
TEST(CommandLine, NameNotInTheTableIsAFaultOfTheProgram)
{
    const CommandLine line(Sample, {QStringLiteral("sample")});
    // Throwing rather than answering false keeps a misspelt name from passing as an option not
    // given.
    EXPECT_THROW(line.IsSet(u"numbr"), std::logic_error);

    OptionTable misspelt = Sample;
    // No row is called quite. The constructor must notice it even though the command line is empty
    // and the rule would never be applied.
    misspelt.options[1].cannotGoWith[0].others.append(QStringLiteral("quite"));
    EXPECT_THROW(CommandLine(misspelt, {QStringLiteral("sample")}), std::logic_error);

    OptionTable untold = Sample;
    // The row for rate takes a value, so without this text a missing value could not be explained.
    // Rows without a value, such as loud, may leave it empty.
    untold.options[3].takes.clear();
    EXPECT_THROW(CommandLine(untold, {QStringLiteral("sample")}), std::logic_error);
}

TEST(CommandLine, HelpListsTheRowsInTheTablesOrder)
{
    // The spaces count: the widest entry, "-n, --number <N>", has 16 characters, and two more
    // follow before the help text. The arguments line up on the same column.
    EXPECT_EQ(HelpText(Sample).toStdString(),
              "Usage: sample [options] [FILE]\n"
              "Samples.\n"
              "\n"
              "Options:\n"
              "  -n, --number <N>  A number.\n"
              "  --loud            Loudly.\n"
              "  --quiet           Quietly.\n"
              "  --rate <R>        A rate.\n"
              "\n"
              "Arguments:\n"
              "  FILE              A file.\n");
}

} // namespace
