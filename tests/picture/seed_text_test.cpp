/*
 * Checks ParseSeedText, which takes a seed as decimal digits from 0 to 86399999, the last
 * millisecond of a day (24 * 60 * 60 * 1000 - 1). Read turns its two outcomes, a number or a
 * UsageError, into one Reading, so accepted and refused texts share a table.
 */
#include "picture/seed_text.h"
#include "picture/usage_error.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

using picture::ParseSeedText;
using picture::UsageError;

namespace {

// A seed or the one line that refuses it.
using Reading = std::variant<std::uint32_t, std::string>;

// Only a UsageError becomes text; another exception leaves the function and fails the test.
Reading Read(const char* text)
{
    try {
        return ParseSeedText(QString::fromUtf8(text));
    } catch (const UsageError& error) {
        return std::string(error.what());
    }
}

// The refused text is quoted unchanged, spaces and other scripts included, so a leading space
// stays visible in the message.
std::string Refused(const std::string& text)
{
    return "--seed takes a time of day in milliseconds, 0-86399999, not '" + text + "'";
}

struct SeedText
{
    const char* name;
    const char* text;
    Reading reading;
};

class SeedTextReads : public testing::TestWithParam<SeedText> {};

// Digits only, within a day; everything else is refused in the one line both
// programs print.
TEST_P(SeedTextReads, DigitsWithinADayOnly)
{
    EXPECT_EQ(Read(GetParam().text), GetParam().reading);
}

// The limit is on the value, not the length: 86399999 behind a long run of zeros is accepted,
// 86400000 is not. Digits of other scripts, which Qt's character tests also count as digits, are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, SeedTextReads,
    testing::Values(SeedText{"Midnight", "0", 0u}, SeedText{"Noon", "43200000", 43200000u},
                    SeedText{"LastMillisecond", "86399999", 86399999u}, SeedText{"LeadingZeros", "007", 7u},
                    SeedText{"ManyLeadingZeros", "000000000000000000000086399999", 86399999u},
                    SeedText{"PastMidnight", "86400000", Refused("86400000")},
                    SeedText{"Huge", "99999999999999999999999", Refused("99999999999999999999999")},
                    SeedText{"Empty", "", Refused("")}, SeedText{"LeadingSpace", " 5", Refused(" 5")},
                    SeedText{"TrailingSpace", "5 ", Refused("5 ")}, SeedText{"Plus", "+5", Refused("+5")},
                    SeedText{"Fraction", "1.5", Refused("1.5")}, SeedText{"Exponent", "1e3", Refused("1e3")},
                    SeedText{"Hexadecimal", "0x10", Refused("0x10")}, SeedText{"Word", "noon", Refused("noon")},
                    SeedText{"OtherScriptDigits", "٥", Refused("٥")}, SeedText{"FullWidthDigit", "５", Refused("５")},
                    SeedText{"Negative", "-5", Refused("-5")}),
    CaseName());

} // namespace
