/*
 * Runs a real drawer on its threads and watches its Drawn signal through a spy. Results reach the
 * drawer as queued events on the test's own thread, so each wait has to run the event loop:
 * without it Outstanding would not fall to 0 and the spy would stay empty. One thread is used
 * where the order or the number of drawings is checked.
 */
#include "picture/picture_key.h"
#include "thumbnails/thumbnail_drawer.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using thumbnails::ThumbnailDrawer;

namespace {

// Only an upper limit: qWaitFor returns as soon as its condition holds.
constexpr int DeadlineMs = 120'000;

std::vector<picture::PictureRecipe> Seeds(std::uint32_t first, int count)
{
    std::vector<picture::PictureRecipe> recipes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        recipes[static_cast<std::size_t>(i)].seed = first + static_cast<std::uint32_t>(i);
    return recipes;
}

// A set folds repeats together, so its size counts different pictures, not signals.
QSet<QByteArray> DrawnKeys(const QSignalSpy& drawn)
{
    QSet<QByteArray> keys;
    for (const QList<QVariant>& signal : drawn)
        keys.insert(signal.at(0).toByteArray());
    return keys;
}

} // namespace

TEST(ThumbnailDrawer, DrawsEveryWantedPictureOnce)
{
    ThumbnailDrawer drawer(3);
    QSignalSpy drawn(&drawer, &ThumbnailDrawer::Drawn);
    const auto wanted = Seeds(5000, 12);
    drawer.Want(wanted);
    // Wanted again while being drawn: nothing is drawn twice.
    drawer.Want(wanted);
    ASSERT_TRUE(QTest::qWaitFor([&drawer] { return drawer.Outstanding() == 0; }, DeadlineMs));
    QCoreApplication::processEvents();
    // The count of signals, not of keys, shows that the second Want queued nothing twice.
    EXPECT_EQ(drawn.count(), 12);
    for (const picture::PictureRecipe& recipe : wanted)
        EXPECT_NE(drawer.Find(recipe), nullptr) << *recipe.seed;
    // All twelve are in the cache by now, so Want queues nothing and there is nothing to wait for.
    drawer.Want(wanted);
    EXPECT_EQ(drawer.Outstanding(), 0);
}

TEST(ThumbnailDrawer, DropsThePicturesNoLongerWanted)
{
    // One thread: the first wanted may be drawn before the second Want, but
    // no other of the first list.
    ThumbnailDrawer drawer(1);
    QSignalSpy drawn(&drawer, &ThumbnailDrawer::Drawn);
    const auto scrolledPast = Seeds(7000, 40);
    const auto inSight = Seeds(9000, 2);
    drawer.Want(scrolledPast);
    drawer.Want(inSight);
    ASSERT_TRUE(QTest::qWaitFor([&drawer] { return drawer.Outstanding() == 0; }, DeadlineMs));
    QCoreApplication::processEvents();
    const QSet<QByteArray> keys = DrawnKeys(drawn);
    for (const picture::PictureRecipe& recipe : inSight)
        EXPECT_TRUE(keys.contains(picture::PictureKey(recipe)));
    // The two in sight, and the first of the old list if the worker had already taken it.
    EXPECT_LE(keys.size(), 3);
    for (std::size_t i = 1; i < scrolledPast.size(); ++i)
        EXPECT_FALSE(keys.contains(picture::PictureKey(scrolledPast[i]))) << *scrolledPast[i].seed;
}

TEST(ThumbnailDrawer, DrawsTheMostWantedFirst)
{
    // With a single worker the pictures finish in the order they are taken from the queue; two
    // could overtake each other.
    ThumbnailDrawer drawer(1);
    QSignalSpy drawn(&drawer, &ThumbnailDrawer::Drawn);
    const auto wanted = Seeds(100, 6);
    drawer.Want(wanted);
    ASSERT_TRUE(QTest::qWaitFor([&drawn] { return drawn.count() == 6; }, DeadlineMs));
    for (std::size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(drawn.at(static_cast<qsizetype>(i)).at(0).toByteArray(), picture::PictureKey(wanted[i]));
}

TEST(ThumbnailDrawer, GoesAwayWithPicturesStillQueued)
{
    auto drawer = std::make_unique<ThumbnailDrawer>(2);
    drawer->Want(Seeds(20000, 200));
    // The destructor empties the queue and waits only for the drawings in hand, at most two of the
    // 200 with two threads.
    drawer.reset();
    // Their results, posted to a drawer that is gone, are dropped unseen.
    QCoreApplication::processEvents();
    SUCCEED();
}
