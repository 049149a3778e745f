/*
 * Drives the viewing menu and the window's controller against each other, in both directions.
 * Values set on the controller must show up as lines, marks and texts in the menu, and triggered
 * actions must change what the controller reports. The menu is opened and closed before its lines
 * are read, so that they are compared as a user would find them. The last test builds a second
 * window to see which choices outlive the first.
 */
#include "tests/app/form_fixture.h"

#include "app/picture_menu.h"
#include "app/viewing_menu.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using app::ViewingMenu;

namespace {

// Skips hidden actions and marks checked ones with " *", so that one comparison covers both what
// is offered and what is chosen.
QStringList PaceLines(const ViewingMenu& menu)
{
    QStringList lines;
    for (const QAction* pace : menu.Paces) {
        if (pace->isVisible())
            lines.append(pace->text() + (pace->isChecked() ? QStringLiteral(" *") : QString()));
    }
    return lines;
}

void OpenAndClose(CreatedForm& created)
{
    // popup() returns without waiting for a choice, unlike exec(), so the test can close the menu
    // itself.
    created.form->ContextMenu()->popup(created.form->mapToGlobal(QPoint(300, 200)));
    created.form->ContextMenu()->close();
}

TEST(ViewingMenu, OffersTheFourPacesAndAnyOtherTheWindowWasGiven)
{
    CreatedForm created;
    ViewingMenu& menu = *created.form->ViewingCommands();
    OpenAndClose(created);
    EXPECT_EQ(PaceLines(menu), (QStringList{"As fast as possible *", "5 s", "15 s", "30 s"}));

    // The values are the pace in seconds, whether the slideshow runs, and the seconds between its
    // pictures. A pace of 7 is none of the four fixed ones, so it gets a line of its own at the
    // end.
    created.form->Controller().SetViewing(controller::ViewingChoices{7, false, 10});
    OpenAndClose(created);
    EXPECT_EQ(PaceLines(menu), (QStringList{"As fast as possible", "5 s", "15 s", "30 s", "7 s *"}));
}

TEST(ViewingMenu, ChoicesChangeTheWindowsViewing)
{
    CreatedForm created;
    ViewingMenu& menu = *created.form->ViewingCommands();
    created.form->Controller().SetViewing(controller::ViewingChoices{7, false, 25});
    OpenAndClose(created);
    EXPECT_EQ(menu.SlideshowChoice->text(), QStringLiteral("Slideshow, 25 s between pictures"));

    // Index 2 is the 15 s line, counting from "As fast as possible" at 0, which stands for a pace
    // of 0 seconds.
    menu.Paces[2]->trigger();
    EXPECT_EQ(created.form->Controller().Viewing().paceSeconds, 15);
    menu.SlideshowChoice->trigger();
    EXPECT_TRUE(created.form->Controller().Viewing().slideshow);
    EXPECT_EQ(created.form->Controller().Viewing().slideshowSeconds, 25);
    menu.SlideshowChoice->trigger();
    EXPECT_FALSE(created.form->Controller().Viewing().slideshow);
    menu.Paces[0]->trigger();
    EXPECT_EQ(created.form->Controller().Viewing().paceSeconds, 0);
    // The other pace was offered only while it was the window's.
    OpenAndClose(created);
    EXPECT_EQ(PaceLines(menu), (QStringList{"As fast as possible *", "5 s", "15 s", "30 s"}));
}

// On at first for the slideshow and off for clicks; kept for the next start.
TEST(ViewingMenu, SkipsDullPicturesInTheSlideshowUntilToldOtherwise)
{
    {
        CreatedForm created;
        ViewingMenu& menu = *created.form->ViewingCommands();
        EXPECT_TRUE(menu.SkipDullChoice->isChecked());
        EXPECT_FALSE(menu.SkipDullForClicksChoice->isChecked());
        EXPECT_TRUE(created.form->Controller().SkipsDull());
        EXPECT_FALSE(created.form->Controller().SkipsDullForUser());

        menu.SkipDullForClicksChoice->trigger();
        EXPECT_TRUE(created.form->Controller().SkipsDullForUser());
        menu.SkipDullChoice->trigger();
        EXPECT_FALSE(created.form->Controller().SkipsDull());
        // Clicks skip dull pictures only along with the slideshow.
        EXPECT_FALSE(created.form->Controller().SkipsDullForUser());
        OpenAndClose(created);
        EXPECT_FALSE(menu.SkipDullForClicksChoice->isEnabled());
    }
    // The first window is gone by the end of the block above, so this one starts from what was
    // kept.
    CreatedForm again;
    ViewingMenu& menu = *again.form->ViewingCommands();
    EXPECT_FALSE(menu.SkipDullChoice->isChecked());
    // The choice for clicks stays checked although it has no effect now: the menu shows what was
    // chosen, the controller what applies.
    EXPECT_TRUE(menu.SkipDullForClicksChoice->isChecked());
    EXPECT_FALSE(again.form->Controller().SkipsDull());
    EXPECT_FALSE(again.form->Controller().SkipsDullForUser());
}

} // namespace
