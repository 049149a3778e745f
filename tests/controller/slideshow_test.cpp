#include "tests/controller/controller_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Slideshow : public testing::Test
{
protected:
    PictureFolder folder;
};

TEST_F(Slideshow, DrawsNewPicturesWithTheCurrentOptionsUntilItIsTurnedOff)
{
    ControlledPictures window(folder);
    QObject::connect(&window.pictures, &controller::PictureController::NextPictureDue, &window.pictures,
                     [&window] { window.DrawNew(); });
    window.DrawNew();
    window.view.boxes = {false, true};
    window.pictures.SetViewing(controller::ViewingChoices{0, true, 0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return folder.HistorySeeds().size() >= 3; }, 10000));
    ASSERT_TRUE(window.pictures.Finished());
    EXPECT_TRUE(window.pictures.Finished()->options.intensify);

    window.pictures.SetViewing(controller::ViewingChoices{0, false, 0});
    const std::size_t drawn = folder.HistorySeeds().size();
    // A pause of no time is over with the next round of events.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(folder.HistorySeeds().size(), drawn);
}

// Turned on before any picture is finished, it waits for one.
TEST_F(Slideshow, WaitsForAFinishedPicture)
{
    ControlledPictures window(folder);
    QSignalSpy due(&window.pictures, &controller::PictureController::NextPictureDue);
    window.pictures.SetViewing(controller::ViewingChoices{0, true, 0});
    QCoreApplication::processEvents();
    EXPECT_EQ(due.count(), 0);
    window.DrawNew();
    EXPECT_TRUE(due.wait(5000));
}

// A picture started meanwhile, by a click or a key, stops the wait; its
// end starts it anew.
TEST_F(Slideshow, APictureStartedMeanwhileStartsTheWaitAnew)
{
    ControlledPictures window(folder);
    window.DrawNew();
    QSignalSpy due(&window.pictures, &controller::PictureController::NextPictureDue);
    window.pictures.SetViewing(controller::ViewingChoices{1, true, 1});
    bool dueDuringTheRun = false;
    window.view.onRepaint = [&] { dueDuringTheRun = dueDuringTheRun || due.count() > 0; };
    window.DrawNew();
    EXPECT_FALSE(dueDuringTheRun);
    EXPECT_EQ(due.count(), 0);
    EXPECT_TRUE(due.wait(5000));
}

} // namespace
