/*
 * Fills the context menu with checkable actions and carries each choice to the picture controller,
 * the full screen handler or the stored window settings. The constructor builds the actions and
 * applies the stored settings; ShowChoices then copies the present state into the check marks,
 * once at the end of construction and again whenever the menu is about to open. The handlers hang
 * on triggered, which setChecked does not emit, so showing the state never writes it back.
 */
#include "app/viewing_menu.h"

#include "app/full_screen.h"
#include "app/platform_keys.h"
#include "app/window_settings.h"
#include "controller/picture_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>

namespace app {

namespace {

// In seconds, where 0 means as fast as possible. ShowChoices looks here to decide whether the pace
// in use needs the extra entry.
constexpr int OfferedPaces[] = {0, 5, 15, 30};

} // namespace

// The window is the parent and so deletes this object. The controller and the full screen handler
// are kept by reference and must live as long as the actions can be triggered.
ViewingMenu::ViewingMenu(controller::PictureController& pictures, QMenu& menu, QWidget& window, FullScreen& fullScreen)
    : QObject(&window), pictures_(pictures), window_(window), fullScreen_(fullScreen)
{
    FullScreenChoice = new QAction(tr("Full screen"), this);
    FullScreenChoice->setCheckable(true);
    FullScreenChoice->setShortcuts(WithPlatformKeys({QKeySequence(Qt::Key_F11)}, QKeySequence::FullScreen));
    FullScreenChoice->setShortcutContext(Qt::WindowShortcut);
    connect(FullScreenChoice, &QAction::triggered, this, [&fullScreen] { fullScreen.Toggle(); });
    // Belonging to the window as well as the menu lets the shortcuts work while the menu is
    // closed.
    window.addAction(FullScreenChoice);
    menu.addAction(FullScreenChoice);

    FillTheWindowChoice = menu.addAction(tr("Fill the window"));
    FillTheWindowChoice->setCheckable(true);
    connect(FillTheWindowChoice, &QAction::triggered, this, &ViewingMenu::ChooseFillTheWindow);
    fullScreen.FillTheWindow(ReadWindowSetting(WindowSetting::FillTheWindow).toBool());

    PaceMenu = new QMenu(tr("Growth pace"), &menu);
    // The group is exclusive, so checking one pace unchecks the others and ShowChoices never has
    // to clear a mark.
    auto* paces = new QActionGroup(this);
    for (const int seconds : OfferedPaces)
        paces->addAction(AddPace(seconds));
    // The 0 only fills the place: ShowChoices sets this entry's pace, text and visibility. It
    // joins the group like the rest.
    OtherPace = AddPace(0);
    paces->addAction(OtherPace);
    menu.addMenu(PaceMenu);

    SlideshowChoice = new QAction(this);
    SlideshowChoice->setCheckable(true);
    connect(SlideshowChoice, &QAction::triggered, this, &ViewingMenu::ChooseSlideshow);
    menu.addAction(SlideshowChoice);

    SkipDullChoice = menu.addAction(tr("Skip dull pictures"));
    SkipDullChoice->setCheckable(true);
    SkipDullChoice->setChecked(ReadWindowSetting(WindowSetting::SkipDullPictures, true).toBool());
    connect(SkipDullChoice, &QAction::triggered, this, &ViewingMenu::ChooseSkipDull);
    SkipDullForClicksChoice = menu.addAction(tr("…also for my clicks"));
    SkipDullForClicksChoice->setCheckable(true);
    SkipDullForClicksChoice->setChecked(ReadWindowSetting(WindowSetting::SkipDullPicturesForClicks, false).toBool());
    connect(SkipDullForClicksChoice, &QAction::triggered, this, &ViewingMenu::ChooseSkipDull);
    // Applies the stored choices at once, by the same rule as ChooseSkipDull, as setChecked above
    // triggers no handler.
    pictures_.SkipDull(SkipDullChoice->isChecked(), SkipDullChoice->isChecked() && SkipDullForClicksChoice->isChecked());

    connect(&menu, &QMenu::aboutToShow, this, &ViewingMenu::ShowChoices);
    ShowChoices();
}

QAction* ViewingMenu::AddPace(int seconds)
{
    QAction* pace = PaceMenu->addAction(seconds == 0 ? tr("As fast as possible") : tr("%1 s").arg(seconds));
    pace->setCheckable(true);
    pace->setData(seconds);
    // Reads the pace from the action when it is chosen instead of capturing seconds, because
    // ShowChoices changes the data of OtherPace later. PaceMenu must exist before the first call.
    connect(pace, &QAction::triggered, this, [this, pace] { ChoosePace(pace->data().toInt()); });
    Paces.push_back(pace);
    return pace;
}

// The window's choices can change without the menu: on the command line.
void ViewingMenu::ShowChoices()
{
    const controller::ViewingChoices& viewing = pictures_.Viewing();
    FullScreenChoice->setChecked(window_.isFullScreen());
    FillTheWindowChoice->setChecked(fullScreen_.FillsTheWindow());
    // A pace of 10 is not on the list, so OtherPace appears as 10 s; for 15 it is hidden.
    const bool offered = std::ranges::find(OfferedPaces, viewing.paceSeconds) != std::end(OfferedPaces);
    OtherPace->setVisible(!offered);
    OtherPace->setData(viewing.paceSeconds);
    OtherPace->setText(tr("%1 s").arg(viewing.paceSeconds));
    for (QAction* pace : Paces) {
        // OtherPace carries the present pace even while hidden and comes last in Paces. Without
        // the visibility test it would take the mark from the offered entry of the same pace.
        if (pace->isVisible() && pace->data().toInt() == viewing.paceSeconds)
            pace->setChecked(true);
    }
    SlideshowChoice->setText(tr("Slideshow, %1 s between pictures").arg(viewing.slideshowSeconds));
    SlideshowChoice->setChecked(viewing.slideshow);
    SkipDullForClicksChoice->setEnabled(SkipDullChoice->isChecked());
}

void ViewingMenu::ChoosePace(int seconds)
{
    // Changes one field in a copy of the present choices and hands the whole back, so that the
    // slideshow settings survive. ChooseSlideshow does the same for the pace.
    controller::ViewingChoices viewing = pictures_.Viewing();
    viewing.paceSeconds = seconds;
    pictures_.SetViewing(viewing);
}

void ViewingMenu::ChooseFillTheWindow(bool on)
{
    WriteWindowSetting(WindowSetting::FillTheWindow, on);
    fullScreen_.FillTheWindow(on);
}

// Clicks skip dull pictures only along with the slideshow.
void ViewingMenu::ChooseSkipDull()
{
    // Serves both check boxes, so it reads their marks instead of taking an argument.
    const bool skip = SkipDullChoice->isChecked();
    const bool forClicks = SkipDullForClicksChoice->isChecked();
    WriteWindowSetting(WindowSetting::SkipDullPictures, skip);
    // Stored as ticked, even while the box is disabled, though the controller is told false then.
    // Turning skipping off and on again so brings the choice for clicks back.
    WriteWindowSetting(WindowSetting::SkipDullPicturesForClicks, forClicks);
    SkipDullForClicksChoice->setEnabled(skip);
    pictures_.SkipDull(skip, skip && forClicks);
}

void ViewingMenu::ChooseSlideshow(bool on)
{
    controller::ViewingChoices viewing = pictures_.Viewing();
    viewing.slideshow = on;
    pictures_.SetViewing(viewing);
}

} // namespace app
