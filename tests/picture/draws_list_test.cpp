/*
 * Tests the reading of a comma-separated list of draws, given in place of random ones, into whole
 * numbers. The run options decide how many there must be, 5 or 9 with the extra formula, and the
 * range of each by its position. Accepted lists are compared number by number; rejected ones must
 * raise a UsageError that starts with the option and points at the fault. The last test checks
 * that a message also lists what the run expects.
 */
#include "picture/draws_list.h"
#include "picture/usage_error.h"

#include <gtest/gtest.h>

#include <ostream>

using generator::RunOptions;
using picture::ParseDrawsList;
using picture::UsageError;

namespace {

// The first flag is the extra formula, which raises the number of draws from 5 to 9.
constexpr RunOptions Plain{false, false};
constexpr RunOptions Extra{true, false};

struct AcceptedList
{
    RunOptions options;
    const char* text;
    std::vector<int> draws;
};

// GoogleTest calls this to describe a case. The suite is given no names, so its cases are merely
// numbered and this text tells which list failed.
void PrintTo(const AcceptedList& list, std::ostream* out)
{
    *out << '"' << list.text << '"' << (list.options.extraFormula ? " with --extra" : "");
}

class DrawsListAccepts : public ::testing::TestWithParam<AcceptedList> {};

TEST_P(DrawsListAccepts, EveryDrawInItsRange)
{
    // Compares whole vectors, so a missing, additional or reordered draw fails as well as a wrong
    // one.
    EXPECT_EQ(ParseDrawsList(QString::fromLatin1(GetParam().text), GetParam().options), GetParam().draws);
}

// The second and last lists hold draws at the very ends of their ranges. Spaces round a number are
// ignored, the second flag leaves the count at 5, and a segment start of 199 may come before an
// end of 0: the two are checked apart, not against each other.
INSTANTIATE_TEST_SUITE_P(
    Lists, DrawsListAccepts,
    ::testing::Values(AcceptedList{Plain, "0,0,0,0,0", {0, 0, 0, 0, 0}},
                      AcceptedList{Plain, "9999,1,1,199,199", {9999, 1, 1, 199, 199}},
                      AcceptedList{Plain, " 7, 1 ,0,3 ,4 ", {7, 1, 0, 3, 4}},
                      AcceptedList{{false, true}, "5,0,1,2,3", {5, 0, 1, 2, 3}},
                      AcceptedList{Extra, "9999,24,0,24,0,1,0,199,0", {9999, 24, 0, 24, 0, 1, 0, 199, 0}}));

struct RejectedList
{
    RunOptions options;
    const char* text;
    // A fragment, so cases can leave out the part of the message they are not about.
    const char* named; // what the message must point at
};

void PrintTo(const RejectedList& list, std::ostream* out)
{
    *out << '"' << list.text << '"' << (list.options.extraFormula ? " with --extra" : "");
}

class DrawsListRejects : public ::testing::TestWithParam<RejectedList> {};

TEST_P(DrawsListRejects, NamingTheOptionAndTheFault)
{
    try {
        // The result is dropped, as only the exception matters. Another type, such as one for a
        // number too large to convert, would not be caught below and would fail the test.
        ParseDrawsList(QString::fromLatin1(GetParam().text), GetParam().options);
        // Reached only when the list was accepted; FAIL ends the test here, so a silent pass is
        // impossible.
        FAIL() << "accepted " << GetParam().text;
    } catch (const UsageError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("--draws"))) << error.what();
        EXPECT_TRUE(error.Message().contains(QString::fromLatin1(GetParam().named))) << error.what();
    }
}

// Draws are counted from 1, and the extra formula puts four before d1, moving it from draw 2 to
// draw 6. The twenty-digit number exceeds 64 bits and must still be reported against its draw.
// Empty text is one empty item, not zero draws, and a trailing comma makes a sixth item whose
// emptiness is reported ahead of the wrong count. Without commas, "0;0;0;0;0" is a single item.
INSTANTIATE_TEST_SUITE_P(
    Lists, DrawsListRejects,
    ::testing::Values(RejectedList{Plain, "10000,0,0,0,0", "PaletteOffset (draw 1) is 10000, outside 0-9999"},
                      RejectedList{Plain, "-1,0,0,0,0", "PaletteOffset (draw 1) is -1"},
                      RejectedList{Plain, "0,2,0,0,0", "d1 (draw 2) is 2, outside 0-1"},
                      RejectedList{Plain, "0,0,2,0,0", "d2 (draw 3)"},
                      RejectedList{Plain, "0,0,0,200,0", "segment start (draw 4) is 200, outside 0-199"},
                      RejectedList{Plain, "0,0,0,0,200", "segment end (draw 5)"},
                      RejectedList{Plain, "99999999999999999999,0,0,0,0", "PaletteOffset (draw 1)"},
                      RejectedList{Extra, "0,25,0,0,0,0,0,0,0", "K1 (draw 2) is 25, outside 0-24"},
                      RejectedList{Extra, "0,0,0,0,25,0,0,0,0", "K4 (draw 5)"},
                      RejectedList{Extra, "0,0,0,0,0,2,0,0,0", "d1 (draw 6)"},
                      RejectedList{Plain, "0,0,0,0", "4 draws given, but a picture without --extra takes 5"},
                      RejectedList{Plain, "0,0,0,0,0,0,0,0,0", "9 draws given, but a picture without --extra takes 5"},
                      RejectedList{Extra, "0,0,0,0,0", "5 draws given, but a picture with --extra takes 9"},
                      RejectedList{Plain, "", "'' is not an integer"},
                      RejectedList{Plain, "0,0,,0,0", "'' is not an integer"},
                      RejectedList{Plain, "0,0,0,0,0,", "'' is not an integer"},
                      RejectedList{Plain, "0;0;0;0;0", "'0;0;0;0;0' is not an integer"},
                      RejectedList{Plain, "1e3,0,0,0,0", "'1e3' is not an integer"}));

TEST(DrawsList, MessagesListWhatTheRunDraws)
{
    try {
        // One draw where nine are due, so the count is wrong and not a value.
        ParseDrawsList(QStringLiteral("0"), Extra);
        FAIL();
    } catch (const UsageError& error) {
        // Matching the end of the message fixes the names, ranges and order of all nine draws at
        // once.
        EXPECT_TRUE(error.Message().endsWith(
            QStringLiteral("PaletteOffset 0-9999, K1 0-24, K2 0-24, K3 0-24, K4 0-24, d1 0-1, d2 0-1, "
                           "segment start 0-199, segment end 0-199")))
            << error.what();
    }
}

} // namespace
