#include "app/selvanto_command_line.h"
#include "render/selvanto_render_command_line.h"
#include "picture/usage_error.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

using picture::UsageError;
using render::ParseCommandLine;

namespace {

// A seed or the one line that refuses it.
using Reading = std::variant<std::uint32_t, std::string>;

Reading Renderer(const QString& text)
{
    try {
        return *ParseCommandLine({QStringLiteral("selvanto-render"), QStringLiteral("--seed"), text, QStringLiteral("--params")})
                    .request.firstSeed;
    } catch (const UsageError& error) {
        return std::string(error.what());
    }
}

Reading Window(const QString& text)
{
    try {
        return *ParseWindowCommandLine({QStringLiteral("selvanto"), QStringLiteral("--seed"), text}).first.seed;
    } catch (const UsageError& error) {
        return std::string(error.what());
    }
}

struct SeedText
{
    const char* name;
    const char* text;
    Reading reading;
};

std::string Refused(const std::string& text)
{
    return "--seed takes a time of day in milliseconds, 0-86399999, not '" + text + "'";
}

const std::string MissingValue = "--seed needs a value: a time of day in milliseconds, 0-86399999";

class SeedGrammar : public testing::TestWithParam<SeedText> {};

// One grammar, one message: the window and the renderer read a seed's text
// the same way. The grammar itself is the picture library's (its table is in
// tests/picture); a negative number and a missing value are the command
// line's own.
TEST_P(SeedGrammar, IsTheSameInBothPrograms)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(Renderer(text), GetParam().reading);
    EXPECT_EQ(Window(text), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SeedGrammar,
    testing::Values(SeedText{"Noon", "43200000", 43200000u}, SeedText{"LeadingZeros", "007", 7u},
                    SeedText{"PastMidnight", "86400000", Refused("86400000")},
                    SeedText{"OtherScriptDigits", "٥", Refused("٥")},
                    SeedText{"Negative", "-5", Refused("-5")}, SeedText{"AnOption", "--extra", MissingValue}),
    CaseName());

} // namespace
