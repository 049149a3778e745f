/*
 * Turns a seed and its options into command line arguments and feeds them to the parsers of both
 * programs, the window's and the renderer's. Each parser must give back the same seed and options,
 * so a change to the argument format has to be made in all three places. Only parsing is tested;
 * no picture is drawn.
 */
#include "app/selvanto_command_line.h"
#include "render/selvanto_render_command_line.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

using generator::RunOptions;
using render::ParseCommandLine;
using render::RenderRequest;

namespace {

struct ArgumentsCase
{
    const char* name;
    std::uint32_t seed;
    RunOptions options;
};

// GoogleTest finds this by its name and the argument's type and prints a case with it, as in "7
// extra". It has to stay in the same namespace as ArgumentsCase.
void PrintTo(const ArgumentsCase& testCase, std::ostream* out)
{
    *out << testCase.seed << (testCase.options.extraFormula ? " extra" : "") << (testCase.options.intensify ? " intensify" : "");
}

class PictureArgumentsOf : public testing::TestWithParam<ArgumentsCase>
{
};

// What Copy seed gives is read back to the same picture by either program.
TEST_P(PictureArgumentsOf, AreReadBackAlikeByBothPrograms)
{
    const QStringList arguments = PictureArguments(GetParam().seed, GetParam().options);

    // Both parsers expect the program's name as the first entry, so it is put in front.
    const FirstPicture window = FirstPictureOf(QStringList{QStringLiteral("selvanto")} + arguments);
    EXPECT_EQ(window.seed, GetParam().seed);
    EXPECT_EQ(window.options.extraFormula, GetParam().options.extraFormula);
    EXPECT_EQ(window.options.intensify, GetParam().options.intensify);

    const RenderRequest renderer =
        ParseCommandLine(QStringList{QStringLiteral("selvanto-render")} + arguments + QStringList{QStringLiteral("--params")})
            .request;
    EXPECT_EQ(renderer.firstSeed, GetParam().seed);
    EXPECT_EQ(renderer.options.extraFormula, GetParam().options.extraFormula);
    EXPECT_EQ(renderer.options.intensify, GetParam().options.intensify);
}

// Covers the four combinations of the two options, and 0 has to come back as a seed like the
// others.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureArgumentsOf,
                         testing::Values(ArgumentsCase{"Neither", 0, {false, false}}, ArgumentsCase{"ExtraFormula", 7, {true, false}},
                                         ArgumentsCase{"Intensify", 43200000, {false, true}},
                                         ArgumentsCase{"Both", 86399999, {true, true}}),
                         CaseName());

} // namespace
