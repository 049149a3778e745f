#include "app/viewing_menu.h"

#include "app/full_screen.h"
#include "app/tform1.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>

namespace {

constexpr int OfferedPaces[] = {0, 5, 15, 30};

} // namespace

ViewingMenu::ViewingMenu(TForm1& form, QMenu& menu, QAction* before) : QObject(&form), form_(form)
{
    FullScreenChoice = new QAction(tr("Full screen"), this);
    FullScreenChoice->setCheckable(true);
    QList<QKeySequence> keys{QKeySequence(Qt::Key_F11)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::FullScreen)) {
        if (!keys.contains(key))
            keys.append(key);
    }
    FullScreenChoice->setShortcuts(keys);
    FullScreenChoice->setShortcutContext(Qt::WindowShortcut);
    connect(FullScreenChoice, &QAction::triggered, this, [this] { form_.FullScreenMode->Toggle(); });
    form.addAction(FullScreenChoice);
    menu.insertAction(before, FullScreenChoice);

    PaceMenu = new QMenu(tr("Growth pace"), &menu);
    auto* paces = new QActionGroup(this);
    for (const int seconds : OfferedPaces)
        paces->addAction(AddPace(seconds));
    OtherPace = AddPace(0);
    paces->addAction(OtherPace);
    menu.insertMenu(before, PaceMenu);

    SlideshowChoice = new QAction(this);
    SlideshowChoice->setCheckable(true);
    connect(SlideshowChoice, &QAction::triggered, this, &ViewingMenu::ChooseSlideshow);
    menu.insertAction(before, SlideshowChoice);
    menu.insertSeparator(before);

    connect(&menu, &QMenu::aboutToShow, this, &ViewingMenu::ShowChoices);
    ShowChoices();
}

QAction* ViewingMenu::AddPace(int seconds)
{
    QAction* pace = PaceMenu->addAction(seconds == 0 ? tr("As fast as possible") : tr("%1 s").arg(seconds));
    pace->setCheckable(true);
    pace->setData(seconds);
    connect(pace, &QAction::triggered, this, [this, pace] { ChoosePace(pace->data().toInt()); });
    Paces.push_back(pace);
    return pace;
}

// The window's choices can change without the menu: on the command line, or
// later from remembered settings.
void ViewingMenu::ShowChoices()
{
    const ViewingChoices& viewing = form_.Viewing();
    FullScreenChoice->setChecked(form_.isFullScreen());
    const bool offered = std::ranges::find(OfferedPaces, viewing.paceSeconds) != std::end(OfferedPaces);
    OtherPace->setVisible(!offered);
    OtherPace->setData(viewing.paceSeconds);
    OtherPace->setText(tr("%1 s").arg(viewing.paceSeconds));
    for (QAction* pace : Paces) {
        if (pace->isVisible() && pace->data().toInt() == viewing.paceSeconds)
            pace->setChecked(true);
    }
    SlideshowChoice->setText(tr("Slideshow, %1 s between pictures").arg(viewing.slideshowSeconds));
    SlideshowChoice->setChecked(viewing.slideshow);
}

void ViewingMenu::ChoosePace(int seconds)
{
    ViewingChoices viewing = form_.Viewing();
    viewing.paceSeconds = seconds;
    form_.SetViewing(viewing);
}

void ViewingMenu::ChooseSlideshow(bool on)
{
    ViewingChoices viewing = form_.Viewing();
    viewing.slideshow = on;
    form_.SetViewing(viewing);
}
