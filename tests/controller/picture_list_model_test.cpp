/*
 * Checks the picture list model and the filter over it against 100,000 history entries, and the
 * local clock against Qt's own time zone arithmetic. The fixture fills a fake source in memory,
 * the model reads it and the filter sits on the model. A test sets the filter or changes the
 * source, then compares the shown rows with a list worked out straight from the source, which must
 * hold its entries oldest first. After a change to the source the model needs a Reload.
 */
#include "controller/local_clock.h"
#include "controller/picture_filter_model.h"
#include "controller/picture_list_model.h"
#include "controller/picture_source.h"

#include "tests/support/case_name.h"

#include <QDateTime>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <vector>

using controller::DaySection;
using controller::LocalClock;
using controller::PictureFilterModel;
using controller::PictureList;
using controller::PictureListModel;
using controller::RelativeDay;
using history::HistoryEntry;

namespace {

// Noon UTC, a week after the clocks went forward in Berlin: the history's
// 100,000 pictures, one every 20 seconds, go back over that night.
constexpr std::int64_t Now = 1775390400; // 2026-04-05 12:00:00 UTC
constexpr std::int64_t Spacing = 20;
constexpr int HistorySize = 100'000;

QTimeZone Berlin() { return QTimeZone("Europe/Berlin"); }

// The picture depends on the number alone, so a kept copy of a history entry is the same picture
// under another time. Seeds in the history are distinct: 99,999 times 863 is 86,299,137, still
// below the modulus.
HistoryEntry Picture(int number, std::int64_t time)
{
    HistoryEntry entry;
    if (number % 97 == 0)
        entry.picture.draws = {number % 10000, number % 2, 1, number % 200, 7};
    else
        entry.picture.seed = static_cast<std::uint32_t>(number) * 863U % 86'400'000U;
    // All four combinations occur: number 3 has both options, 6 only intensify, 1 only the extra
    // formula and 2 neither.
    entry.picture.options.extraFormula = number % 2 == 1;
    entry.picture.options.intensify = number % 3 == 0;
    entry.time = time;
    return entry;
}

// The enumerator's value is the index, so the three lists must be numbered 0 to 2. Pictures gives
// out the vector itself, not a copy.
class FakeSource final : public controller::PictureSource
{
public:
    const std::vector<HistoryEntry>& Pictures(PictureList list) const override { return lists[static_cast<std::size_t>(list)]; }
    std::vector<HistoryEntry>& operator[](PictureList list) { return lists[static_cast<std::size_t>(list)]; }

    std::array<std::vector<HistoryEntry>, 3> lists;
};

FakeSource LargeSource()
{
    FakeSource source;
    // Entry 0 is the oldest, 2,000,000 seconds or about 23 days before Now; the last is 20 seconds
    // before it.
    for (int i = 0; i < HistorySize; ++i)
        source[PictureList::History].push_back(Picture(i, Now - (HistorySize - i) * Spacing));
    // Every thousandth history picture is kept, 100 in all, at times from Now - 100 to Now - 1.
    for (int i = 0; i < HistorySize; i += 1000)
        source[PictureList::Kept].push_back(Picture(i, Now - 100 + i / 1000));
    for (int i = 0; i < 1000; ++i)
        source[PictureList::Screensaver].push_back(Picture(HistorySize + i, Now - 50'000 + i * 30));
    return source;
}

class LargeHistory : public testing::Test
{
protected:
    // Members are built in the order they are declared, so the source is full before the model
    // takes it. The fixed time function holds today at 5 April 2026 whenever the tests run.
    LargeHistory() : pictures(source, LocalClock(Berlin()), [] { return Now; }), filtered(pictures) {}

    // The entries a filtered list shows, newest first.
    std::vector<std::int64_t> ShownTimes() const
    {
        // A row of the filter becomes a row of the model before the entry is read. Times can stand
        // for entries, since no two in one list are equal.
        std::vector<std::int64_t> times;
        for (int row = 0; row < filtered.rowCount(); ++row)
            times.push_back(pictures.Entry(filtered.PictureRow(row)).time);
        return times;
    }

    FakeSource source = LargeSource();
    PictureListModel pictures;
    PictureFilterModel filtered;
};

std::vector<std::int64_t> NewestFirstTimes(const std::vector<HistoryEntry>& entries, const std::function<bool(const HistoryEntry&)>& wanted)
{
    std::vector<std::int64_t> times;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (wanted(*entry))
            times.push_back(entry->time);
    }
    return times;
}

} // namespace

TEST_F(LargeHistory, ShowsEachListNewestFirst)
{
    EXPECT_EQ(pictures.rowCount(), HistorySize + 100 + 1000);
    for (const PictureList list : {PictureList::History, PictureList::Kept, PictureList::Screensaver}) {
        filtered.SetList(list);
        EXPECT_EQ(ShownTimes(), NewestFirstTimes(source[list], [](const HistoryEntry&) { return true; }));
    }
}

TEST_F(LargeHistory, MarksTheKeptPicturesInEveryList)
{
    // No list is set here: the filter starts on the history, where the kept pictures have other
    // times than in their own list.
    int kept = 0;
    for (int row = 0; row < filtered.rowCount(); ++row)
        kept += filtered.index(row, 0).data(PictureListModel::KeptRole).toBool() ? 1 : 0;
    EXPECT_EQ(kept, 100);
    // History entry 1000 was kept; its neighbour was not.
    const int keptRow = HistorySize - 1 - 1000;
    // Entry i is at row 99,999 - i, so entry 1000 is at row 98,999, followed by the older entry
    // 999.
    EXPECT_TRUE(filtered.index(keptRow, 0).data(PictureListModel::KeptRole).toBool());
    EXPECT_FALSE(filtered.index(keptRow + 1, 0).data(PictureListModel::KeptRole).toBool());
}

struct OptionsCase
{
    const char* name;
    // An option left at nullopt is not filtered on: pictures with either value pass.
    std::optional<bool> extra;
    std::optional<bool> intensify;
};

class OptionsFilter : public LargeHistory, public testing::WithParamInterface<OptionsCase>
{
};

TEST_P(OptionsFilter, ShowsThePicturesWithTheseOptionsOnly)
{
    filtered.SetExtraFormula(GetParam().extra);
    filtered.SetIntensify(GetParam().intensify);
    const auto expected = NewestFirstTimes(source[PictureList::History], [](const HistoryEntry& entry) {
        const generator::RunOptions& options = entry.picture.options;
        return (!GetParam().extra || options.extraFormula == *GetParam().extra)
            && (!GetParam().intensify || options.intensify == *GetParam().intensify);
    });
    EXPECT_EQ(ShownTimes(), expected);
}

const OptionsCase OptionsCases[] = {
    {"ExtraOn", true, std::nullopt},
    {"ExtraOff", false, std::nullopt},
    {"IntensifyOn", std::nullopt, true},
    {"BothOn", true, true},
    {"ExtraOffIntensifyOn", false, true},
};

INSTANTIATE_TEST_SUITE_P(Combinations, OptionsFilter, testing::ValuesIn(OptionsCases), CaseName());

struct SearchCase
{
    const char* name;
    const char* search;
    // At least this many pictures are found, so that the search is not
    // passed by finding nothing.
    int atLeast;
};

class Search : public LargeHistory, public testing::WithParamInterface<SearchCase>
{
};

TEST_P(Search, FindsThePicturesWhoseSeedOrLocalTimeHoldsTheText)
{
    filtered.SetSearch(QString::fromUtf8(GetParam().search));
    // The filter got the text untrimmed, so the two lists agree only if it ignores spaces at the
    // ends.
    const QString search = QString::fromUtf8(GetParam().search).trimmed();
    const auto expected = NewestFirstTimes(source[PictureList::History], [&search](const HistoryEntry& entry) {
        const QString origin = entry.picture.seed ? QString::number(*entry.picture.seed) : QStringLiteral("d");
        const QString time = QDateTime::fromSecsSinceEpoch(entry.time, Berlin()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return origin.contains(search) || time.contains(search) || (!entry.picture.seed && search == QStringLiteral("d"));
    });
    // The day of the change has 23 hours of 180 pictures, 4140 in all, which is why its bound can
    // be 4000.
    EXPECT_GE(static_cast<int>(expected.size()), GetParam().atLeast);
    EXPECT_EQ(ShownTimes(), expected);
}

// The history's times end in 00, 20 or 40 seconds, so 14:05 can match only hours and minutes:
// three pictures on each of 23 days, 69 in all. No seed reaches 99999999.
const SearchCase SearchCases[] = {
    {"PartOfASeed", "4321", 10},
    {"WholeSeed", "863000", 1},
    // The night the clocks went forward: 02:xx never happened.
    {"DayOfTheChange", "2026-03-29", 4000},
    {"HourThatNeverWas", "2026-03-29 02:", 0},
    {"HourAfterTheChange", "2026-03-29 03:", 180},
    {"MinuteOfEveryDay", " 14:05", 60},
    {"WithSpacesAround", "  2026-04-05  ", 1000},
    {"Nothing", "99999999", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, Search, testing::ValuesIn(SearchCases), CaseName());

TEST_F(LargeHistory, HeadsTodayYesterdayThenEachEarlierDate)
{
    const std::vector<DaySection> sections = filtered.DaySections();
    std::set<QDate> days;
    for (const HistoryEntry& entry : source[PictureList::History])
        days.insert(QDateTime::fromSecsSinceEpoch(entry.time, Berlin()).date());
    ASSERT_EQ(sections.size(), days.size());
    ASSERT_GE(sections.size(), 3U);
    EXPECT_EQ(sections[0].relative, RelativeDay::Today);
    EXPECT_EQ(sections[0].day, QDate(2026, 4, 5));
    EXPECT_EQ(sections[0].firstRow, 0);
    EXPECT_EQ(sections[1].relative, RelativeDay::Yesterday);
    // The first heading has no row before it, so the loop starts at the second. That one is at row
    // 2520, after 14 hours of 180 pictures.
    for (std::size_t i = 1; i < sections.size(); ++i) {
        if (i > 1) {
            EXPECT_EQ(sections[i].relative, RelativeDay::Earlier);
        }
        EXPECT_EQ(sections[i].day, sections[i - 1].day.addDays(-1));
        // The row before a heading is of the day after.
        const int row = sections[i].firstRow;
        const auto dayOf = [this](int shownRow) {
            return QDateTime::fromSecsSinceEpoch(pictures.Entry(filtered.PictureRow(shownRow)).time, Berlin()).date();
        };
        EXPECT_EQ(dayOf(row), sections[i].day);
        EXPECT_EQ(dayOf(row - 1), sections[i - 1].day);
    }
    // A filter changes the rows, not the days they fall on.
    filtered.SetSearch(QStringLiteral("2026-03-29"));
    const std::vector<DaySection> oneDay = filtered.DaySections();
    ASSERT_EQ(oneDay.size(), 1U);
    EXPECT_EQ(oneDay[0].day, QDate(2026, 3, 29));
    EXPECT_EQ(oneDay[0].relative, RelativeDay::Earlier);
}

TEST_F(LargeHistory, TakesInAnotherWindowsChangesWithoutLosingItsPlace)
{
    // The spies must be in place before Reload. A reset would invalidate the persistent index, so
    // the changes have to come as inserted and removed rows.
    QSignalSpy resets(&pictures, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&filtered, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&filtered, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&pictures, &QAbstractItemModel::dataChanged);
    const int watchedRow = 40'000;
    const QPersistentModelIndex watched(filtered.index(watchedRow, 0));
    const std::int64_t watchedTime = watched.data(PictureListModel::TimeRole).toLongLong();

    // Another window drew five pictures, dropped the oldest tenth at its
    // bound, removed three in the middle and kept a picture.
    std::vector<HistoryEntry>& history = source[PictureList::History];
    for (int i = 0; i < 5; ++i)
        history.push_back(Picture(HistorySize + 5000 + i, Now + 1 + i));
    history.erase(history.begin(), history.begin() + 10'000);
    // Positions count after the oldest tenth is gone: these are entries 80,000 to 80,002, newer
    // than the watched entry 59,999.
    history.erase(history.begin() + 70'000, history.begin() + 70'003);
    // This is entry 90,003, not kept before. Its new time is later than the other kept ones, so
    // that list stays oldest first.
    const HistoryEntry newlyKept = history[80'000];
    source[PictureList::Kept].push_back(HistoryEntry{newlyKept.picture, Now + 10});
    pictures.Reload();

    EXPECT_EQ(resets.count(), 0);
    EXPECT_GE(inserted.count(), 1);
    EXPECT_GE(removed.count(), 2);
    // The newly kept picture's history entry is neither inserted nor removed, so its mark has to
    // be told as changed data.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(ShownTimes(), NewestFirstTimes(history, [](const HistoryEntry&) { return true; }));
    ASSERT_TRUE(watched.isValid());
    EXPECT_EQ(watched.data(PictureListModel::TimeRole).toLongLong(), watchedTime);
    // Five new pictures above it, three removed above it.
    EXPECT_EQ(watched.row(), watchedRow + 5 - 3);
    EXPECT_TRUE(pictures.IsKept(newlyKept.picture));

    // And let it go again.
    source[PictureList::Kept].pop_back();
    pictures.Reload();
    EXPECT_FALSE(pictures.IsKept(newlyKept.picture));
}

TEST(LocalClock, AgreesWithQtAcrossTheChangesOfTheClocks)
{
    const LocalClock clock(Berlin());
    // Both changes of 2026 and a day either side, every 7 minutes 13 seconds.
    for (const std::int64_t change : {std::int64_t{1774746000}, std::int64_t{1792890000}}) {
        // The clocks change at 01:00 UTC on 29 March and 25 October. The times tried include the
        // autumn hour that comes twice.
        for (std::int64_t time = change - 86400; time < change + 86400; time += 433) {
            const QDateTime expected = QDateTime::fromSecsSinceEpoch(time, Berlin());
            const controller::LocalTime local = clock.At(time);
            ASSERT_EQ(local.date, expected.date()) << time;
            // This is wall clock time, not time passed since midnight: 03:00 after the spring
            // change is 10,800, though only 7,200 seconds have passed.
            ASSERT_EQ(local.secondOfDay, expected.time().msecsSinceStartOfDay() / 1000) << time;
        }
    }
}
