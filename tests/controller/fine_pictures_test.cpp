/*
 * Tests how dull pictures are passed over, first through the controller with real drawing and a
 * real history file, then on the finder alone with made-up dullness checks. The finder answers by
 * a signal, so the tests run the event loop until the answer arrives. In the controller tests a
 * seed known to be black is pinned, and the recorded or shown seed tells whether it was skipped.
 */
#include "controller/fine_picture_finder.h"
#include "tests/controller/controller_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using controller::FinePictureFinder;
using generator::RunOptions;

namespace {

// Entirely black with --extra; the seed after it is fine.
constexpr std::uint32_t BlackSeed = 16588807;
// The first flag is extraFormula, the second intensify.
constexpr RunOptions Extra{true, false};

class FinePictures : public testing::Test
{
protected:
    PictureFolder folder;
};

TEST_F(FinePictures, SlideshowPassesOverABlackPictureAndRecordsOnlyTheOneShown)
{
    ControlledPictures window(folder);
    window.view.boxes = Extra;
    window.DrawNew();
    QObject::connect(&window.pictures, &controller::PictureController::NextPictureDue, &window.pictures,
                     [&window] { window.pictures.DrawNew(); });
    // Pinned after the fixture's DrawNew, which pins a seed of its own at its end and would
    // replace this one.
    window.random.PinNextSeed(BlackSeed);
    window.pictures.SetViewing(controller::ViewingChoices{0, true, 0});
    // Entry 0 is the picture drawn above, so the slideshow's first picture is entry 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.HistorySeeds().size() >= 2; }, 30000));
    window.pictures.SetViewing(controller::ViewingChoices{0, false, 0});
    EXPECT_EQ(folder.HistorySeeds()[1], BlackSeed + 1);
    EXPECT_TRUE(window.pictures.Finished()->options.extraFormula);
}

TEST_F(FinePictures, SlideshowShowsADullPictureWhenNotSkippingThem)
{
    ControlledPictures window(folder);
    window.view.boxes = Extra;
    window.DrawNew();
    // Needed because a slideshow skips dull pictures unless told otherwise, as the test before
    // this one relies on.
    window.pictures.SkipDull(false, false);
    QObject::connect(&window.pictures, &controller::PictureController::NextPictureDue, &window.pictures,
                     [&window] { window.pictures.DrawNew(); });
    window.random.PinNextSeed(BlackSeed);
    window.pictures.SetViewing(controller::ViewingChoices{0, true, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.HistorySeeds().size() >= 2; }, 30000));
    window.pictures.SetViewing(controller::ViewingChoices{0, false, 0});
    EXPECT_EQ(folder.HistorySeeds()[1], BlackSeed);
}

// A click draws the clock's picture as always, unless the user asked for
// fine pictures on clicks too.
TEST_F(FinePictures, AClickSkipsDullPicturesOnlyWhenAskedTo)
{
    ControlledPictures window(folder);
    window.view.boxes = Extra;
    window.random.PinNextSeed(BlackSeed);
    window.pictures.DrawNewForUser();
    EXPECT_EQ(window.ShownSeed(), BlackSeed);

    window.pictures.SkipDull(true, true);
    window.random.PinNextSeed(BlackSeed);
    window.pictures.DrawNewForUser();
    // The search ends later, in the event loop, whereas the plain click above had its picture on
    // return.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.ShownSeed() == BlackSeed + 1; }, 30000));
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{BlackSeed, BlackSeed + 1}));
}

// A run of dull candidates never holds the pictures up: the last is shown.
TEST(FinePictureFinder, GivesTheLastCandidateAfterFiftyDullOnes)
{
    // Atomic because the check runs on the finder's threads, and declared before the finder so
    // that it outlives them.
    std::atomic<int> tried = 0;
    FinePictureFinder finder(3, [&tried](std::uint32_t, RunOptions) {
        ++tried;
        return true;
    });
    QSignalSpy found(&finder, &FinePictureFinder::Found);
    // Seeds wrap to 0 after 86399999: ten candidates run from 86399990 to 86399999 and forty from
    // 0 to 39, so the fiftieth is 39.
    finder.Find(86399990, RunOptions{});
    ASSERT_TRUE(found.wait(10000));
    EXPECT_EQ(found.at(0).at(0).value<std::uint32_t>(), 39u);
    EXPECT_EQ(found.at(0).at(1).toInt(), FinePictureFinder::MaxTries);
    EXPECT_EQ(tried, FinePictureFinder::MaxTries);
}

// Whichever thread finishes first, the first fine seed in order wins.
TEST(FinePictureFinder, FindsTheFirstFineSeedInOrder)
{
    for (const int threads : {1, 4}) {
        // True means dull. 700 is a multiple of 7, so 700 to 704 are dull while 705 and 706 are
        // both fine; with four threads 706 may be found first, yet 705 must win.
        FinePictureFinder finder(threads, [](std::uint32_t seed, RunOptions) { return seed % 7 != 5 && seed % 7 != 6; });
        QSignalSpy found(&finder, &FinePictureFinder::Found);
        finder.Find(700, RunOptions{});
        ASSERT_TRUE(found.wait(10000)) << threads;
        EXPECT_EQ(found.at(0).at(0).value<std::uint32_t>(), 705u) << threads;
        // The count is the winner's place in the order, 700 being the first, not the number of
        // seeds the threads looked at.
        EXPECT_EQ(found.at(0).at(1).toInt(), 6) << threads;
    }
}

// A search dropped for another reports nothing.
TEST(FinePictureFinder, ADroppedSearchReportsNothing)
{
    // The first search would meet only dull seeds and end with 49, the second is fine at once with
    // 200, so the seed reported tells which search spoke.
    FinePictureFinder finder(2, [](std::uint32_t seed, RunOptions) { return seed < 100; });
    QSignalSpy found(&finder, &FinePictureFinder::Found);
    finder.Find(0, RunOptions{});
    finder.Find(200, RunOptions{});
    ASSERT_TRUE(found.wait(10000));
    // Gives a late answer of the dropped search, if one is queued, the chance to arrive before the
    // count.
    QCoreApplication::processEvents();
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.at(0).at(0).value<std::uint32_t>(), 200u);
}

} // namespace
