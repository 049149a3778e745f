/*
 * Checks the text form of a picture scale in both directions. A table gives ParseScaleText
 * accepted and refused texts, a refused one reading as nullopt; a loop then takes each numerator
 * from MinNumerator to MaxNumerator through ScaleText and back. The last test pins the wording
 * that tells what is accepted.
 */
#include "picture/scale_text.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using generator::PictureScale;
using picture::ParseScaleText;
using picture::ScaleText;
using picture::ScaleTextTakes;

namespace {

struct ScaleCase
{
    const char* name;
    const char* text;
    std::optional<PictureScale> scale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScaleCase; failures then show the quoted text.
void PrintTo(const ScaleCase& testCase, std::ostream* out)
{
    *out << '"' << testCase.text << '"';
}

class ScaleTextReads : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTextReads, WholeScalesAndOneHundredTwentiethsOnly)
{
    EXPECT_EQ(ParseScaleText(QString::fromUtf8(GetParam().text)), GetParam().scale);
}

// A fraction that comes to a whole factor must equal the whole scale: 960/120 reads as Whole(8).
// The denominator is taken as written, not reduced, so 47/24 is refused although it equals
// 235/120. The twenty-digit numbers do not fit in 64 bits and must be refused, not wrapped into
// the range.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScaleTextReads,
    testing::Values(ScaleCase{"One", "1", PictureScale::Whole(1)}, ScaleCase{"Eight", "8", PictureScale::Whole(8)},
                    ScaleCase{"LeadingZero", "02", PictureScale::Whole(2)},
                    ScaleCase{"FineOne", "120/120", PictureScale::Whole(1)},
                    ScaleCase{"FineForAFullHdScreen", "235/120", PictureScale::Fine(235)},
                    ScaleCase{"FineJustBelowEight", "959/120", PictureScale::Fine(959)},
                    ScaleCase{"FineEight", "960/120", PictureScale::Whole(8)},
                    ScaleCase{"Zero", "0", std::nullopt}, ScaleCase{"Nine", "9", std::nullopt},
                    ScaleCase{"AFraction", "2.5", std::nullopt}, ScaleCase{"AsText", "two", std::nullopt},
                    ScaleCase{"Negative", "-2", std::nullopt}, ScaleCase{"Empty", "", std::nullopt},
                    ScaleCase{"FineZero", "0/120", std::nullopt}, ScaleCase{"FineBelowOne", "119/120", std::nullopt},
                    ScaleCase{"FineAboveEight", "961/120", std::nullopt},
                    ScaleCase{"FineOtherDenominator", "2/3", std::nullopt},
                    ScaleCase{"FineEquivalentDenominator", "47/24", std::nullopt},
                    ScaleCase{"FineHuge", "99999999999999999999/120", std::nullopt},
                    ScaleCase{"Huge", "99999999999999999999", std::nullopt},
                    ScaleCase{"FineSigned", "+235/120", std::nullopt}),
    CaseName());

// The text a scale is written as reads back as that scale, whole scales as
// their factor.
TEST(ScaleText, ReadsBackAsTheSameScale)
{
    for (int numerator = PictureScale::MinNumerator; numerator <= PictureScale::MaxNumerator; ++numerator) {
        const PictureScale scale = PictureScale::Fine(numerator);
        EXPECT_EQ(ParseScaleText(ScaleText(scale)), scale) << numerator;
    }
    // The round trip cannot show which spelling was written, so both are checked as text here.
    EXPECT_EQ(ScaleText(PictureScale::Whole(3)), QStringLiteral("3"));
    EXPECT_EQ(ScaleText(PictureScale::Fine(235)), QStringLiteral("235/120"));
}

TEST(ScaleText, RefusalSaysWhatIsTaken)
{
    EXPECT_EQ(ScaleTextTakes(),
              QStringLiteral("a scale N, 1-8, or M/120 for M 120-960 (the denominator is always 120)"));
}

} // namespace
