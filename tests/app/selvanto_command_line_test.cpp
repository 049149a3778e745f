#include "selvanto_command_line.h"

#include <QProcess>

#include "case_name.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase
{
    const char* programFile;
    const char* title;
};

void PrintTo(const TitleCase& testCase, std::ostream* out)
{
    *out << testCase.programFile;
}

class ApplicationTitleOf : public testing::TestWithParam<TitleCase>
{
};

TEST_P(ApplicationTitleOf, IsTheFileNameToItsFirstFullStopInTitleCase)
{
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(GetParam().programFile)), QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(Names, ApplicationTitleOf,
                         testing::Values(TitleCase{"/usr/bin/selvanto", "Selvanto"},
                                         TitleCase{"build/bin/SELVANTO", "Selvanto"},
                                         TitleCase{"/opt/sElVaNtO.Exe", "Selvanto"},
                                         TitleCase{"/tmp/my.picture.tool", "My"},
                                         TitleCase{"рисунки", "Рисунки"}));

struct SeedCase
{
    const char* argument;
    std::optional<std::uint32_t> seed;
};

void PrintTo(const SeedCase& testCase, std::ostream* out)
{
    *out << testCase.argument;
}

class SeedOption : public testing::TestWithParam<SeedCase>
{
};

TEST_P(SeedOption, PinsTheFirstPicture)
{
    const QStringList arguments{QStringLiteral("selvanto"), QStringLiteral("--seed"), QString::fromUtf8(GetParam().argument)};
    EXPECT_EQ(FirstPictureOf(arguments).seed, GetParam().seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedOption,
                         testing::Values(SeedCase{"0", 0}, SeedCase{"12345", 12345}, SeedCase{"86399999", 86399999}));

TEST(SeedOption, AbsentLeavesEveryPictureToTheClock)
{
    EXPECT_EQ(FirstPictureOf({QStringLiteral("selvanto")}).seed, std::nullopt);
}

struct OptionsCase
{
    const char* name;
    QStringList arguments;
    std::optional<std::uint32_t> seed;
    RunOptions options;
};

void PrintTo(const OptionsCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class FirstPictureOptions : public testing::TestWithParam<OptionsCase>
{
};

TEST_P(FirstPictureOptions, AreTheCheckBoxesOfTheFirstPicture)
{
    const FirstPicture first = FirstPictureOf(QStringList{QStringLiteral("selvanto")} + GetParam().arguments);
    EXPECT_EQ(first.seed, GetParam().seed);
    EXPECT_EQ(first.options.extraFormula, GetParam().options.extraFormula);
    EXPECT_EQ(first.options.intensify, GetParam().options.intensify);
    EXPECT_FALSE(first.replay);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FirstPictureOptions,
    testing::Values(OptionsCase{"Neither", {}, std::nullopt, {false, false}},
                    OptionsCase{"SeedAlone", {"--seed", "5"}, 5, {false, false}},
                    OptionsCase{"ExtraAlone", {"--extra"}, std::nullopt, {true, false}},
                    OptionsCase{"IntensifyAlone", {"--intensify"}, std::nullopt, {false, true}},
                    OptionsCase{"BothWithoutSeed", {"--intensify", "--extra"}, std::nullopt, {true, true}},
                    OptionsCase{"SeedAndExtra", {"--seed", "5", "--extra"}, 5, {true, false}},
                    OptionsCase{"SeedAndBoth", {"--seed", "43200000", "--extra", "--intensify"}, 43200000, {true, true}},
                    OptionsCase{"OptionsAroundSeed", {"--intensify", "--seed", "7", "--extra"}, 7, {true, true}}),
    CaseName());

struct BadLineCase
{
    const char* name;
    QStringList arguments;
    const char* complaint;
};

void PrintTo(const BadLineCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class BadCommandLine : public testing::TestWithParam<BadLineCase>
{
};

// The real program on a machine without a display: no DISPLAY, no
// WAYLAND_DISPLAY, no QT_QPA_PLATFORM to fall back on.
struct Finished
{
    int exitCode = -1;
    QString output;
    QString errors;
};

Finished RunWithoutDisplay(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SELVANTO_PROGRAM), arguments);
    Finished finished;
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit)
        return finished;
    finished.exitCode = program.exitCode();
    finished.output = QString::fromLocal8Bit(program.readAllStandardOutput());
    finished.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return finished;
}

// Nothing but the one line and the status can come out: no window system is
// asked for.
TEST_P(BadCommandLine, IsReportedInOneLineWithStatusTwoWithoutADisplay)
{
    const Finished run = RunWithoutDisplay(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.output.isEmpty());
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("selvanto: "))) << run.errors.toStdString();
    EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(GetParam().complaint))) << run.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    testing::Values(BadLineCase{"Negative", {"--seed", "-1"}, "--seed needs a value: a time of day in milliseconds, 0-86399999"},
                    BadLineCase{"PastMidnight", {"--seed", "86400000"}, "--seed takes a time of day in milliseconds, 0-86399999, not '86400000'"},
                    BadLineCase{"Fraction", {"--seed", "1.5"}, "not '1.5'"},
                    BadLineCase{"Word", {"--seed", "noon"}, "not 'noon'"},
                    BadLineCase{"Empty", {"--seed", ""}, "not ''"},
                    BadLineCase{"Spaced", {"--seed", " 5"}, "not ' 5'"},
                    BadLineCase{"Plus", {"--seed", "+5"}, "not '+5'"},
                    BadLineCase{"Missing", {"--seed"}, "--seed needs a value"},
                    BadLineCase{"Twice", {"--seed", "5", "--seed", "6"}, "--seed is given 2 times; give each option once"},
                    BadLineCase{"UnknownOption", {"--colour"}, "unknown option '--colour'"},
                    BadLineCase{"MissingPictureFile", {"picture.png"}, "cannot read 'picture.png'"},
                    BadLineCase{"NotAPng", {SELVANTO_NOT_A_PNG}, "is not a PNG file"},
                    BadLineCase{"PngWithoutParameters", {SELVANTO_ICON}, "holds no picture parameters"},
                    BadLineCase{"SeedAndPictureFile", {"--seed", "5", SELVANTO_ICON}, "--seed cannot go with a picture file"},
                    BadLineCase{"ExtraAndPictureFile", {"--extra", SELVANTO_ICON}, "--extra cannot go with a picture file, which keeps its own options"},
                    BadLineCase{"IntensifyAndPictureFile", {SELVANTO_ICON, "--intensify"}, "--intensify cannot go with a picture file"},
                    BadLineCase{"ExtraTwice", {"--extra", "--seed", "5", "--extra"}, "--extra is given 2 times; give each option once"},
                    BadLineCase{"IntensifyThrice", {"--intensify", "--intensify", "--intensify"}, "--intensify is given 3 times; give each option once"},
                    BadLineCase{"SeedMissingBeforeAnOption", {"--seed", "--extra"}, "--seed needs a value"},
                    BadLineCase{"TwoPictureFiles", {SELVANTO_ICON, "second.png"}, "unexpected argument 'second.png'"}),
    CaseName());

struct AnswerCase
{
    const char* name;
    QStringList arguments;
    const char* starts; // how standard output starts
};

void PrintTo(const AnswerCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class AnsweredWithoutADisplay : public testing::TestWithParam<AnswerCase>
{
};

// As the renderer's: answered on standard output with status 0, on a machine
// that could not open the window.
TEST_P(AnsweredWithoutADisplay, OnStandardOutputWithStatusZero)
{
    const Finished run = RunWithoutDisplay(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.startsWith(QString::fromUtf8(GetParam().starts))) << run.output.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Options, AnsweredWithoutADisplay,
                         testing::Values(AnswerCase{"Help", {"--help"}, "Usage: selvanto [options] [FILE.png]\n"},
                                         AnswerCase{"ShortHelp", {"-h"}, "Usage: selvanto"},
                                         AnswerCase{"Version", {"--version"}, "selvanto " SELVANTO_VERSION "\n"},
                                         AnswerCase{"ShortVersion", {"-v"}, "selvanto " SELVANTO_VERSION "\n"},
                                         AnswerCase{"VersionWinsOverASeed", {"--seed", "5", "--version"}, "selvanto "}),
                         CaseName());

} // namespace
