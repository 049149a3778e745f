#include "tests/controller/controller_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using generator::RunOptions;

namespace {

constexpr std::uint32_t First = ControlledPictures::First;
constexpr int PaceSeconds = 2;

class GrowthPace : public testing::Test
{
protected:
    // A window whose first picture is on the screen, growing the next ones
    // at this pace.
    std::unique_ptr<ControlledPictures> Window(int paceSeconds)
    {
        auto window = std::make_unique<ControlledPictures>(folder);
        window->DrawNew();
        window->pictures.SetViewing(controller::ViewingChoices{paceSeconds, false, 10});
        return window;
    }

    PictureFolder folder;
};

// The repaints are spread over the pace, so the picture cannot be finished
// before it.
TEST_F(GrowthPace, APictureTakesAtLeastItsPace)
{
    const auto window = Window(PaceSeconds);
    QElapsedTimer clock;
    clock.start();
    window->DrawNew();
    EXPECT_GE(clock.elapsed(), PaceSeconds * 1000);
    EXPECT_EQ(window->ShownSeed(), First + 1);
}

// The rest of a picture growing over half a minute is drawn at once when
// the pace is changed to as fast as possible.
TEST_F(GrowthPace, ANewPaceHoldsForThePictureThatGrows)
{
    const auto window = Window(30);
    window->view.onRepaint = [&] { window->pictures.SetViewing(controller::ViewingChoices{}); };
    QElapsedTimer clock;
    clock.start();
    window->DrawNew();
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(window->ShownSeed(), First + 1);
}

// Asked for while a picture grows, a new one abandons it: the growing
// picture is never finished, and the new one is.
TEST_F(GrowthPace, ANewPictureAskedForAbandonsTheGrowingOne)
{
    const auto window = Window(PaceSeconds);
    const int fullRun = window->view.repaints;
    window->view.repaints = 0;
    bool asked = false;
    window->view.onRepaint = [&] {
        if (!asked) {
            asked = true;
            window->random.PinNextSeed(First + 2);
            QTimer::singleShot(0, &window->pictures, [&] { window->pictures.DrawNew(); });
        }
    };
    window->DrawNew();
    EXPECT_LT(window->view.repaints, 2 * fullRun);
    EXPECT_GT(window->view.repaints, fullRun);
    EXPECT_EQ(window->ShownSeed(), First + 2);
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First, First + 1, First + 2}));
}

// Back while a picture grows abandons it for the picture before, which the
// history shows as its own entry rather than as a new one; the boxes get the
// user's choice back for the next new picture.
TEST_F(GrowthPace, BackWhileAPictureGrowsGoesBackInTheHistory)
{
    const auto window = Window(0);
    window->view.boxes = {true, false};
    window->DrawNew();
    window->pictures.SetViewing(controller::ViewingChoices{PaceSeconds, false, 10});
    window->view.boxes = {false, true};
    bool asked = false;
    window->view.onRepaint = [&] {
        if (!asked) {
            asked = true;
            QTimer::singleShot(0, &window->pictures, [&] { window->pictures.Back(); });
        }
    };
    window->DrawNew();
    window->view.onRepaint = nullptr;
    EXPECT_EQ(window->ShownSeed(), First + 1);
    EXPECT_EQ(window->view.boxes, (RunOptions{true, false}));
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First, First + 1, First + 2}));
    EXPECT_EQ(window->records.HistoryPlace(), 1u);

    window->pictures.SetViewing(controller::ViewingChoices{});
    window->DrawNew();
    EXPECT_EQ(window->pictures.Finished()->options, (RunOptions{false, true}));
}

// A window closed while a picture grows ends the run at once, with no
// picture and no new run.
TEST_F(GrowthPace, AClosedWindowAbandonsTheGrowingPictureAndStartsNone)
{
    const auto window = Window(PaceSeconds);
    const int fullRun = window->view.repaints;
    window->view.repaints = 0;
    window->view.onRepaint = [&] { QTimer::singleShot(0, &window->pictures, [&] { window->view.open = false; }); };
    window->DrawNew();
    EXPECT_LT(window->view.repaints, fullRun);
    EXPECT_FALSE(window->pictures.Finished());
    EXPECT_EQ(folder.HistorySeeds(), (std::vector<std::uint32_t>{First, First + 1}));
}

// As fast as possible, a run handles no events: what comes meanwhile waits
// for its end. A new picture asked for during it follows it.
TEST_F(GrowthPace, AsFastAsPossibleHandlesNoEventsDuringARun)
{
    const auto window = Window(0);
    const int fullRun = window->view.repaints;
    window->view.repaints = 0;
    bool handled = false;
    bool asked = false;
    window->view.onRepaint = [&] {
        if (!asked) {
            asked = true;
            QTimer::singleShot(0, &window->pictures, [&] { handled = true; });
            window->pictures.DrawNew();
        }
    };
    window->DrawNew();
    EXPECT_FALSE(handled);
    EXPECT_EQ(window->view.repaints, 2 * fullRun);
    EXPECT_EQ(folder.HistorySeeds().size(), 3u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
}

// At a pace the window's events are handled while the picture grows.
TEST_F(GrowthPace, APacedRunHandlesEventsWhileThePictureGrows)
{
    const auto window = Window(1);
    bool handled = false;
    bool handledDuringTheRun = false;
    window->view.onRepaint = [&] { handledDuringTheRun = handledDuringTheRun || (handled && !window->pictures.Finished()); };
    QTimer::singleShot(0, &window->pictures, [&] { handled = true; });
    window->DrawNew();
    EXPECT_TRUE(handledDuringTheRun);
}

} // namespace
