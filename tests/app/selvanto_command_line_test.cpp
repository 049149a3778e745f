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

// The real program, so nothing but the message and the status can come out.
TEST_P(BadCommandLine, IsReportedWithStatusTwoBeforeAnyWindow)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SELVANTO_PROGRAM), GetParam().arguments);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 2);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(errors.contains(QString::fromUtf8(GetParam().complaint))) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    testing::Values(BadLineCase{"Negative", {"--seed", "-1"}, "not \"-1\""},
                    BadLineCase{"PastMidnight", {"--seed", "86400000"}, "0 ... 86399999"},
                    BadLineCase{"Fraction", {"--seed", "1.5"}, "not \"1.5\""},
                    BadLineCase{"Word", {"--seed", "noon"}, "not \"noon\""},
                    BadLineCase{"Empty", {"--seed", ""}, "not \"\""},
                    BadLineCase{"Missing", {"--seed"}, "seed"},
                    BadLineCase{"UnknownOption", {"--colour"}, "colour"},
                    BadLineCase{"MissingPictureFile", {"picture.png"}, "cannot read 'picture.png'"},
                    BadLineCase{"NotAPng", {SELVANTO_PROGRAM}, "is not a PNG file"},
                    BadLineCase{"PngWithoutParameters", {SELVANTO_ICON}, "holds no picture parameters"},
                    BadLineCase{"SeedAndPictureFile", {"--seed", "5", SELVANTO_ICON}, "--seed cannot go with a picture file"},
                    BadLineCase{"TwoPictureFiles", {SELVANTO_ICON, "second.png"}, "unexpected argument \"second.png\""}),
    CaseName());

} // namespace
