/*
 * Checks the window program's command line from two sides. The parsing functions are called
 * directly and their results compared field by field; the built program is also started as a child
 * process, with a chosen environment, and judged by its exit status, standard output and standard
 * error. Tables of cases feed most of the tests. The helpers that start the program hand back a
 * Finished whose status stays -1 unless the program ended normally, so a hang or a crash matches
 * neither of the expected statuses, 0 and 2.
 */
#include "app/selvanto_command_line.h"
#include "picture/usage_error.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <utility>

#include <sys/stat.h>

using generator::RunOptions;
using picture::UsageError;

namespace {

struct TitleCase
{
    const char* name;
    const char* programFile;
    const char* title;
};

// GoogleTest finds this overload through the type's namespace, so it must stay beside TitleCase;
// without it a failure would show the struct as raw bytes.
void PrintTo(const TitleCase& testCase, std::ostream* out)
{
    *out << testCase.programFile;
}

class ApplicationTitleOf : public testing::TestWithParam<TitleCase>
{
};

// The directory goes first, then everything from the first full stop: "/tmp/my.picture.tool"
// leaves "my", shown as "My". The remaining letters are lowered, so "sElVaNtO.Exe" gives
// "Selvanto".
TEST_P(ApplicationTitleOf, IsTheFileNameToItsFirstFullStopInTitleCase)
{
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(GetParam().programFile)), QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(Names, ApplicationTitleOf,
                         testing::Values(TitleCase{"Installed", "/usr/bin/selvanto", "Selvanto"},
                                         TitleCase{"CapitalLetters", "build/bin/SELVANTO", "Selvanto"},
                                         TitleCase{"MixedCaseWithAnExtension", "/opt/sElVaNtO.Exe", "Selvanto"},
                                         TitleCase{"SeveralFullStops", "/tmp/my.picture.tool", "My"},
                                         TitleCase{"Cyrillic", "рисунки", "Рисунки"}),
                         CaseName());

struct SeedCase
{
    const char* argument;
    std::optional<std::uint32_t> seed;
};

// This text also becomes the test's name through PrintToStringParamName, and GoogleTest allows
// only letters, digits and underscores there. An argument such as "-1" therefore belongs in a
// table whose cases carry a name of their own.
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

// 0 and 86399999 are the two ends of the range: a day has 24 × 60 × 60 × 1000 = 86400000
// milliseconds, counted from 0.
INSTANTIATE_TEST_SUITE_P(Seeds, SeedOption,
                         testing::Values(SeedCase{"0", 0}, SeedCase{"12345", 12345}, SeedCase{"86399999", 86399999}),
                         testing::PrintToStringParamName());

// A plain TEST can share the suite name, as the table's tests are registered under
// Seeds/SeedOption.
TEST(SeedOption, AbsentLeavesEveryPictureToTheClock)
{
    // The absent seed is nullopt and not 0, because 0 is itself a seed that can be asked for.
    EXPECT_EQ(FirstPictureOf({QStringLiteral("selvanto")}).seed, std::nullopt);
}

struct OptionsCase
{
    const char* name;
    QStringList arguments;
    std::optional<std::uint32_t> seed;
    // In the order extraFormula, intensify, so {true, false} is --extra alone.
    RunOptions options;
};

class FirstPictureOptions : public testing::TestWithParam<OptionsCase>
{
};

TEST_P(FirstPictureOptions, AreTheCheckBoxesOfTheFirstPicture)
{
    // The list starts with the program's name, as argv does, so each case holds only what follows
    // it.
    const FirstPicture first = FirstPictureOf(QStringList{QStringLiteral("selvanto")} + GetParam().arguments);
    EXPECT_EQ(first.seed, GetParam().seed);
    EXPECT_EQ(first.options.extraFormula, GetParam().options.extraFormula);
    EXPECT_EQ(first.options.intensify, GetParam().options.intensify);
    EXPECT_FALSE(first.replay);
}

// The order on the line must not matter: BothWithoutSeed gives --intensify before --extra, and
// OptionsAroundSeed puts the seed between them, yet both expect {true, true}.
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

struct ViewingCase
{
    const char* name;
    QStringList arguments;
    // Handed to the parser as its second argument, beside the command line; a bad value there is
    // reported under the name XSCREENSAVER_WINDOW.
    const char* screensaverWindow;
    controller::ViewingChoices viewing;
    // The window to draw into, from --window-id or else from the environment's text; nullopt when
    // neither names one.
    std::optional<std::uint32_t> windowId;
};

class ViewingOptions : public testing::TestWithParam<ViewingCase>
{
};

TEST_P(ViewingOptions, SetThePaceTheSlideshowAndTheWindowToDrawInto)
{
    const WindowCommand command = ParseWindowCommandLine(QStringList{QStringLiteral("selvanto")} + GetParam().arguments,
                                                         QString::fromUtf8(GetParam().screensaverWindow));
    const controller::ViewingChoices& expected = GetParam().viewing;
    EXPECT_EQ(command.viewing.paceSeconds, expected.paceSeconds);
    EXPECT_EQ(command.viewing.slideshow, expected.slideshow);
    EXPECT_EQ(command.viewing.slideshowSeconds, expected.slideshowSeconds);
    EXPECT_EQ(command.windowId, GetParam().windowId);
}

// What the parser must give when no viewing option and no window is named; "--pace 0" has to come
// out the same.
constexpr controller::ViewingChoices AsFastAsPossible{};

// Naming a window switches to the screensaver's choices, and an option then replaces only its own
// part: "--pace 5" gives {5, true, 10}, keeping the slideshow and its pause, while "--slideshow
// 60" gives {20, true, 60}, keeping the pace. A pause of 10 is also expected where the slideshow
// is off, as in {3, false, 10}. 4194311 and 0x400007 are the same id in two notations, and 77 on
// the command line wins over the environment's id.
INSTANTIATE_TEST_SUITE_P(
    Lines, ViewingOptions,
    testing::Values(ViewingCase{"Neither", {}, "", AsFastAsPossible, std::nullopt},
                    ViewingCase{"Pace", {"--pace", "3"}, "", {3, false, 10}, std::nullopt},
                    ViewingCase{"PaceZeroIsAsFastAsPossible", {"--pace", "0"}, "", AsFastAsPossible, std::nullopt},
                    ViewingCase{"LongestPace", {"--pace", "3600"}, "", {3600, false, 10}, std::nullopt},
                    ViewingCase{"Slideshow", {"--slideshow", "4"}, "", {0, true, 4}, std::nullopt},
                    ViewingCase{"SlideshowWithoutPause", {"--slideshow", "00"}, "", {0, true, 0}, std::nullopt},
                    ViewingCase{"Both", {"--slideshow", "2", "--pace", "15", "--seed", "5"}, "", {15, true, 2}, std::nullopt},
                    ViewingCase{"DecimalWindow", {"--window-id", "4194311"}, "", controller::ScreensaverViewing, 4194311},
                    ViewingCase{"HexWindow", {"--window-id", "0x400007"}, "", controller::ScreensaverViewing, 0x400007},
                    ViewingCase{"UpperHexWindow", {"--window-id", "0X40000A"}, "", controller::ScreensaverViewing, 0x40000A},
                    ViewingCase{"WindowFromTheEnvironment", {}, "0x1e00003", controller::ScreensaverViewing, 0x1e00003},
                    ViewingCase{"WindowIdOverrulesTheEnvironment", {"--window-id", "77"}, "0x1e00003", controller::ScreensaverViewing, 77},
                    ViewingCase{"ScreensaverWithOwnPace", {"--window-id", "77", "--pace", "5"}, "", {5, true, 10}, 77},
                    ViewingCase{"ScreensaverWithOwnPause", {"--slideshow", "60"}, "0x4e", {20, true, 60}, 0x4e}),
    CaseName());

TEST(PicturesOption, OpensThePicturesWindowWithAnyFirstPicture)
{
    // The same line without --pictures shows that the flag is off unless asked for.
    EXPECT_FALSE(ParseWindowCommandLine({"selvanto", "--seed", "5"}).showPictures);
    const WindowCommand command = ParseWindowCommandLine({"selvanto", "--pictures", "--seed", "5", "--extra"});
    EXPECT_TRUE(command.showPictures);
    EXPECT_EQ(command.first.seed, 5U);
}

TEST(ViewingOptions, AScreensaverWindowVariableThatIsNoWindowIdIsNamedInTheComplaint)
{
    // ADD_FAILURE is reached only if the parser returns; without it, accepted text would let the
    // test pass unchecked. The complaint names the variable, where the same text given to
    // --window-id would be blamed on the option.
    try {
        ParseWindowCommandLine({QStringLiteral("selvanto")}, QStringLiteral("window 7"));
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_STREQ(error.what(), "XSCREENSAVER_WINDOW holds an X window id, decimal or 0x hexadecimal, not 'window 7'");
    }
}

struct BadLineCase
{
    const char* name;
    QStringList arguments;
    // A piece the error line has to contain, not the whole line, so "not '+5'" is enough once
    // another case has spelled out the full sentence.
    const char* complaint;
};

class BadCommandLine : public testing::TestWithParam<BadLineCase>
{
};

// The real program on a machine without a display: no DISPLAY, no
// WAYLAND_DISPLAY, no QT_QPA_PLATFORM to fall back on.
struct Finished
{
    // Stays -1 when the program did not start, ran out of time or crashed.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Starts from the test's own environment and takes away the variables that could lead Qt to a
// display, so the result does not depend on where the tests are run. What the program prints is
// read only after a normal end; otherwise the caller gets the untouched Finished.
Finished RunWithoutDisplay(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SELVANTO_PROGRAM), arguments);
    Finished finished;
    // waitForFinished is false after 30 seconds and also when the program could not be started. A
    // crash does count as finished, hence the second test: exitCode() means nothing then.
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
    // Exactly one line break: the message is ended by one, and nothing such as Qt's own complaint
    // about a missing display comes with it.
    EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(GetParam().complaint))) << run.errors.toStdString();
}

// The numeric cases sit just past a limit or would wrap if read carelessly: 3601 is one second
// over the longest pace, 99999999999999999999 does not fit in 64 bits, and 0x100000000 is 2 to the
// power of 32, which would become 0 in a 32-bit id. An option is not swallowed as a value, so
// "--seed --extra" lacks one, whereas "-1" is taken as the value and refused as such. "4e00003"
// has hexadecimal digits without the 0x they need.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    testing::Values(BadLineCase{"Negative", {"--seed", "-1"}, "--seed takes a time of day in milliseconds, 0-86399999, not '-1'"},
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
                    BadLineCase{"TwoPictureFiles", {SELVANTO_ICON, "second.png"}, "unexpected argument 'second.png'"},
                    BadLineCase{"PaceMissing", {"--pace"}, "--pace needs a value: whole seconds, 0-3600"},
                    BadLineCase{"PaceFraction", {"--pace", "2.5"}, "--pace takes whole seconds, 0-3600, not '2.5'"},
                    BadLineCase{"PaceWithUnit", {"--pace", "5s"}, "not '5s'"},
                    BadLineCase{"PaceTooLong", {"--pace", "3601"}, "not '3601'"},
                    BadLineCase{"PaceHuge", {"--pace", "99999999999999999999"}, "not '99999999999999999999'"},
                    BadLineCase{"PaceNegative", {"--pace", "-5"}, "--pace takes whole seconds, 0-3600, not '-5'"},
                    BadLineCase{"PaceTwice", {"--pace", "5", "--pace", "6"}, "--pace is given 2 times"},
                    BadLineCase{"SlideshowEmpty", {"--slideshow", ""}, "--slideshow takes whole seconds, 0-3600, not ''"},
                    BadLineCase{"SlideshowWord", {"--slideshow", "often"}, "not 'often'"},
                    BadLineCase{"WindowIdZero", {"--window-id", "0"}, "--window-id takes an X window id, decimal or 0x hexadecimal, not '0'"},
                    BadLineCase{"WindowIdHexWithoutPrefix", {"--window-id", "4e00003"}, "not '4e00003'"},
                    BadLineCase{"WindowIdBarePrefix", {"--window-id", "0x"}, "not '0x'"},
                    BadLineCase{"WindowIdTooBig", {"--window-id", "0x100000000"}, "not '0x100000000'"},
                    BadLineCase{"WindowIdMissing", {"--window-id"}, "--window-id needs a value: an X window id"},
                    BadLineCase{"PicturesInAnotherProgramsWindow", {"--pictures", "--window-id", "77"},
                                "--pictures cannot go with --window-id"}),
    CaseName());

// A picture file on the command line that the window cannot draw gets the
// one line and status 2 before any window opens, with a display as without:
// a script that starts the window with a file must not wait on a message box
// nobody sees. A FIFO is refused unopened, as opening it would wait for a
// writer that never comes.
struct PictureFileCase
{
    const char* name;
    // Each entry is written NAME=value, the form RunWithin splits.
    QStringList environment; // added to the test's own
};

void PrintTo(const PictureFileCase& testCase, std::ostream* out)
{
    *out << testCase.environment.join(QLatin1Char(' ')).toStdString();
}

class RefusedPictureFile : public testing::TestWithParam<PictureFileCase>
{
};

// Like RunWithoutDisplay, but with settings put in after the three variables are removed, so the
// only display the program can see is the one the case gives it. The order matters: removing
// afterwards would take the case's own settings out again.
Finished RunWithin(const QStringList& arguments, const QStringList& added)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Only the first equals sign divides: section(0, 0) is the name and section(1) all the rest,
    // so "DISPLAY=:0" sets DISPLAY to ":0" and a value may contain further equals signs.
    for (const QString& setting : added)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SELVANTO_PROGRAM), arguments);
    Finished finished;
    // A program that sits waiting, on a message box or on a FIFO, ends up here. It is killed, and
    // the second wait lets it end before the QProcess is destroyed; the status stays -1.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return finished;
    }
    // After a crash exitCode() is not meaningful, so -1 is put in its place, but both streams are
    // still read and can be shown in the failure.
    finished.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    finished.output = QString::fromLocal8Bit(program.readAllStandardOutput());
    finished.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return finished;
}

TEST_P(RefusedPictureFile, IsOneLineAndStatusTwoBeforeAnyWindow)
{
    QTemporaryDir scratch;
    // Without a directory the FIFO could not be made, and the third case would test a missing file
    // instead.
    ASSERT_TRUE(scratch.isValid());
    const QString fifo = scratch.filePath(QStringLiteral("fifo.png"));
    // Owner read and write permission leaves the file's kind as the reason for the refusal.
    // encodeName turns the path into the bytes the system call expects.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Built inside the test and not in the parameter table, because the FIFO's path is known only
    // now and is part of its complaint.
    const std::pair<QString, QString> files[] = {
        {QStringLiteral(SELVANTO_ICON), QStringLiteral("holds no picture parameters")},
        {QStringLiteral(SELVANTO_NOT_A_PNG), QStringLiteral("is not a PNG file")},
        {fifo, QStringLiteral("cannot read '%1': it is a FIFO, not a regular file").arg(fifo)},
    };
    for (const auto& [file, complaint] : files) {
        // Had the program opened the FIFO for reading, it would have blocked until the helper's
        // time limit, and the status would be -1 instead of 2.
        const Finished run = RunWithin({file}, GetParam().environment);
        EXPECT_EQ(run.exitCode, 2) << file.toStdString();
        EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
        EXPECT_TRUE(run.errors.startsWith(QStringLiteral("selvanto: "))) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(complaint)) << run.errors.toStdString();
    }
}

// A window system that answers: the offscreen platform, with DISPLAY set as
// on a desktop.
INSTANTIATE_TEST_SUITE_P(Displays, RefusedPictureFile,
                         testing::Values(PictureFileCase{"WithoutADisplay", {}},
                                         PictureFileCase{"WithADisplay", {"QT_QPA_PLATFORM=offscreen", "DISPLAY=:0"}}),
                         CaseName());

// Another program's window can only be an X window; the check is made as
// soon as the window system is known, before anything is drawn.
TEST(ViewingOptions, AWindowIdOnAnotherWindowSystemIsRefusedInOneLineWithStatusTwo)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform starts without a display, so the program gets far enough to learn
    // which window system it has, and it is not X11.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Taken out so that --window-id is the only thing naming a window, even when the tests run
    // under a screensaver.
    environment.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SELVANTO_PROGRAM), {QStringLiteral("--window-id"), QStringLiteral("0x123")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split(QLatin1Char('\n'));
    // QStringList::contains compares whole entries, so the message must fill a line by itself;
    // other lines around it do not fail the test.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "selvanto: drawing into another program's window needs an X11 display, not the 'offscreen' platform")))
        << lines.join(QLatin1Char('\n')).toStdString();
}

struct AnswerCase
{
    const char* name;
    QStringList arguments;
    const char* starts; // how standard output starts
};

class AnsweredWithoutADisplay : public testing::TestWithParam<AnswerCase>
{
};

// As the renderer's: answered on standard output with status 0, on a machine
// that could not open the window.
TEST_P(AnsweredWithoutADisplay, OnStandardOutputWithStatusZero)
{
    // The run has no display, so a status of 0 shows that the answer is given before a window
    // system is needed.
    const Finished run = RunWithoutDisplay(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.startsWith(QString::fromUtf8(GetParam().starts))) << run.output.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
}

// SELVANTO_VERSION is joined to its neighbours as a string literal, so it has to be defined as
// one. The line break after it makes sure that nothing follows the version on its line. The last
// case gives a valid seed as well, and the version is still printed in place of a picture.
INSTANTIATE_TEST_SUITE_P(Options, AnsweredWithoutADisplay,
                         testing::Values(AnswerCase{"Help", {"--help"}, "Usage: selvanto [options] [FILE.png]\n"},
                                         AnswerCase{"ShortHelp", {"-h"}, "Usage: selvanto"},
                                         AnswerCase{"Version", {"--version"}, "selvanto " SELVANTO_VERSION "\n"},
                                         AnswerCase{"ShortVersion", {"-v"}, "selvanto " SELVANTO_VERSION "\n"},
                                         AnswerCase{"VersionWinsOverASeed", {"--seed", "5", "--version"}, "selvanto "}),
                         CaseName());

} // namespace
