/*
 * Runs the renderer against recorded lists of pictures that the fixture writes into a temporary
 * data folder, and checks which files come out. The fixture points XDG_DATA_HOME at that folder
 * and sends output to a second one, so a listing of the latter holds only what a run produced. One
 * table pairs periods with the files expected, another pairs unacceptable arguments with a piece
 * of the error message, and a single test compares a recorded picture with the same seed rendered
 * directly.
 */
#include "history/history_entry.h"
#include "tests/support/case_name.h"
#include "tests/support/renderer_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using history::EntryLine;
using history::HistoryEntry;

namespace {

// Six pictures twelve hours apart from 2025-12-18 00:00 UTC, the last with
// the extra formula; the renderer runs in UTC, so that local days are UTC's.
constexpr std::int64_t FirstTime = 1766016000;

HistoryEntry Drawn(std::uint32_t seed, std::int64_t time, bool extra = false)
{
    HistoryEntry entry;
    entry.picture.seed = seed;
    entry.picture.options.extraFormula = extra;
    entry.time = time;
    return entry;
}

// Lists are written in the constructor, before each test body, so every case starts from fresh
// folders and the same entries.
class RecordedPictures : public testing::Test
{
protected:
    RecordedPictures()
    {
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), data_.path());
        environment_.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        QDir(data_.path()).mkpath(QStringLiteral("selvanto"));
        std::vector<HistoryEntry> history;
        // Seeds 100 and 101 fall on the 18th at 00:00 and 12:00, 102 and 103 on the 19th, 104 and
        // 105 on the 20th.
        for (std::uint32_t i = 0; i < 6; ++i)
            history.push_back(Drawn(100 + i, FirstTime + i * 12 * 3600, i == 5));
        Write(QStringLiteral("history"), history);
        // One second apart, so that a limit given to the second can part them.
        Write(QStringLiteral("screensaver"), {Drawn(7, FirstTime), Drawn(8, FirstTime + 1)});
    }

    // A function of its own because a fatal assertion returns from where it stands, which a
    // constructor doesn't allow. A failure here ends only this call. The file is closed, and so
    // flushed, when it goes out of scope, before the renderer reads it.
    void Write(const QString& name, const std::vector<HistoryEntry>& entries)
    {
        QFile file(QDir(data_.path()).filePath(QStringLiteral("selvanto/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const HistoryEntry& entry : entries)
            file.write(EntryLine(entry));
    }

    RendererRun Run(const QStringList& arguments) { return RunRenderer(arguments, out_.path(), environment_); }

    QTemporaryDir data_;
    QTemporaryDir out_;
    // Starts as a copy of the tests' own environment, so the renderer keeps everything but the two
    // variables replaced in the constructor.
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

struct PeriodCase
{
    const char* name;
    QStringList arguments;
    // Compared as a list, so the order counts as well as the names.
    QStringList files;
};

class RecordedPeriod : public RecordedPictures, public testing::WithParamInterface<PeriodCase>
{
};

TEST_P(RecordedPeriod, RendersThePicturesDrawnWithinIt)
{
    const RendererRun run = Run(GetParam().arguments + QStringList{QStringLiteral("-o"), QStringLiteral("{seed}.png")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.standardError);
    EXPECT_EQ(FolderEntries(out_.path()), GetParam().files);
}

// Both limits are inclusive, and a limit covers the whole unit it names. Until 2025-12-19 takes in
// 103, drawn at noon that day, while until 2025-12-19 00:00 stops after 102. 11:59:59 is one
// second short of 101. --last counts back from the end of the chosen period, which is why it gives
// 103 and not 105.
const PeriodCase PeriodCases[] = {
    {"WholeHistory", {"--history"}, {"100.png", "101.png", "102.png", "103.png", "104.png", "105-extra.png"}},
    {"SinceADate", {"--history", "--since", "2025-12-19"}, {"102.png", "103.png", "104.png", "105-extra.png"}},
    {"UntilADateTakesTheWholeDay", {"--history", "--until", "2025-12-19"}, {"100.png", "101.png", "102.png", "103.png"}},
    {"BetweenTwoMinutes", {"--history", "--since", "2025-12-18T12:00", "--until", "2025-12-19 00:00"}, {"101.png", "102.png"}},
    {"UntilASecond", {"--history", "--until", "2025-12-18T11:59:59"}, {"100.png"}},
    {"TheLastFew", {"--history", "--last", "2"}, {"104.png", "105-extra.png"}},
    {"TheLastOfAPeriod", {"--history", "--until", "2025-12-19", "--last", "1"}, {"103.png"}},
    {"ScreensaverList", {"--screensaver-list"}, {"7.png", "8.png"}},
    {"ScreensaverListSince", {"--screensaver-list", "--since", "2025-12-18T00:00:01"}, {"8.png"}},
};

INSTANTIATE_TEST_SUITE_P(Periods, RecordedPeriod, testing::ValuesIn(PeriodCases), CaseName());

// The last entry is seed 105 with the extra formula, so the direct run needs --extra to match it
// byte for byte.
TEST_F(RecordedPictures, EachFileIsTheOneItsSeedAndOptionsRender)
{
    ASSERT_EQ(Run({"--history", "--last", "1", "-o", "{seed}.png"}).exitCode, 0);
    ASSERT_EQ(Run({"--seed", "105", "--extra", "-o", "expected.png"}).exitCode, 0);
    EXPECT_EQ(FileBytes(QDir(out_.path()).filePath(QStringLiteral("105-extra.png"))),
              FileBytes(QDir(out_.path()).filePath(QStringLiteral("expected.png"))));
}

struct RefusedCase
{
    const char* name;
    QStringList arguments;
    const char* said;
};

class RefusedPeriod : public RecordedPictures, public testing::WithParamInterface<RefusedCase>
{
};

// A refusal must also leave the output folder empty, so the arguments have to be rejected before
// anything is written.
TEST_P(RefusedPeriod, IsOneLineNamingWhatIsWrong)
{
    const RendererRun run = Run(GetParam().arguments);
    ExpectRefusedInOneLine(run);
    EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(GetParam().said))) << qPrintable(run.standardError);
    EXPECT_TRUE(FolderEntries(out_.path()).isEmpty());
}

// The text is only a part of the message. For "yesterday" it is the sample date the message
// offers, not the word that was typed.
const RefusedCase RefusedCases[] = {
    {"SinceWithoutAList", {"--since", "2025-12-19", "-o", "a.png"}, "--since chooses among the pictures of --history"},
    {"NotADate", {"--history", "--since", "yesterday", "-o", "{seed}.png"}, "2026-12-18T14:05"},
    {"NoSuchDay", {"--history", "--until", "2025-02-30", "-o", "{seed}.png"}, "not '2025-02-30'"},
    {"WithASeed", {"--history", "--seed", "5", "-o", "{seed}.png"}, "--history renders the pictures drawn"},
    {"BothLists", {"--history", "--screensaver-list", "-o", "{seed}.png"}, "give --history without --screensaver-list"},
    {"NothingInThePeriod", {"--history", "--until", "2020-01-01", "-o", "{seed}.png"}, "was drawn in that time"},
    {"LastZero", {"--history", "--last", "0", "-o", "{seed}.png"}, "--last"},
    {"OneNameForMany", {"--history", "-o", "one.png"}, "-o/--output with --history takes a file name containing {seed}"},
};

INSTANTIATE_TEST_SUITE_P(Lines, RefusedPeriod, testing::ValuesIn(RefusedCases), CaseName());

} // namespace
