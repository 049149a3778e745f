/*
 * Fills the context menu with commands for moving through the history and for keeping a picture,
 * and has the controller draw whatever is chosen. Opening the menu first reloads the kept and
 * screensaver lists and sets which commands are enabled; opening a submenu then rebuilds its
 * entries from the records. An entry remembers only its index in the list, which the controller
 * gets when it is chosen. Closing the menu enables the shortcut commands again.
 */
#include "app/history_menu.h"

#include "app/call_handler.h"
#include "app/platform_keys.h"
#include "app/picture_saving.h"
#include "controller/picture_controller.h"
#include "controller/picture_records.h"

#include <QAction>
#include <QDateTime>
#include <QKeySequence>
#include <QMenu>

#include <functional>

using history::HistoryEntry;

namespace app {

namespace {

// A picture as the submenus name it: its seed or draws, its options and the
// time of day it was drawn or kept.
QString EntryText(const HistoryEntry& entry)
{
    // Only the time of day is shown, in the user's time zone, so pictures of different days are
    // not told apart by it.
    const QString time = QDateTime::fromSecsSinceEpoch(entry.time).toLocalTime().toString(QStringLiteral("HH:mm:ss"));
    return HistoryMenu::tr("%1 · %2").arg(PictureDescription(entry.picture), time);
}

} // namespace

// The window is the parent and deletes this object; the controller and the records are held by
// reference and must outlive its use. The order of the calls below is the order in the menu.
HistoryMenu::HistoryMenu(controller::PictureController& pictures, controller::PictureRecords& records, QMenu& menu,
                         QWidget& window)
    : QObject(&window), pictures_(pictures), records_(records), window_(window)
{
    // Alt and an arrow on every platform, and the keyboard's own key where
    // it has one.
    Back = AddCommand(menu, tr("Back"), &HistoryMenu::GoBack);
    Back->setShortcuts(WithPlatformKeys({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)}, QKeySequence::Back));
    Forward = AddCommand(menu, tr("Forward"), &HistoryMenu::GoForward);
    Forward->setShortcuts(
        WithPlatformKeys({QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_Forward)}, QKeySequence::Forward));
    Recent = menu.addMenu(tr("Recent pictures"));
    SeenOnScreensaver = menu.addMenu(tr("Seen on the screensaver"));
    menu.addSeparator();
    Keep = AddCommand(menu, tr("Keep"), &HistoryMenu::ToggleKeep);
    Keep->setCheckable(true);
    Keep->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Favourites = menu.addMenu(tr("Favourites"));
    window.addActions({Back, Forward, Keep});
    // The menu's own signal comes before a submenu can open, so the Fill methods read lists that
    // UpdateCommands has just reloaded.
    connect(&menu, &QMenu::aboutToShow, this, &HistoryMenu::UpdateCommands);
    connect(&menu, &QMenu::aboutToHide, this, &HistoryMenu::EnableShortcuts);
    connect(Recent, &QMenu::aboutToShow, this, &HistoryMenu::FillRecent);
    connect(SeenOnScreensaver, &QMenu::aboutToShow, this, &HistoryMenu::FillSeenOnScreensaver);
    connect(Favourites, &QMenu::aboutToShow, this, &HistoryMenu::FillFavourites);
}

// The command is a pointer to a member without parameters; the lambda drops the checked flag that
// triggered sends.
QAction* HistoryMenu::AddCommand(QMenu& menu, const QString& text, void (HistoryMenu::*command)())
{
    QAction* action = menu.addAction(text);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this,
            [this, command] { CallHandler(&window_, [this, command] { (this->*command)(); }); });
    return action;
}

// The draw function is copied into the connection, because it runs long after the caller's
// temporary is gone. The action belongs to the menu, which deletes it when cleared.
void HistoryMenu::AddEntry(QMenu* menu, const HistoryEntry& entry, const std::function<void()>& draw)
{
    QAction* action = menu->addAction(EntryText(entry));
    connect(action, &QAction::triggered, menu, [this, draw] { CallHandler(&window_, draw); });
}

void HistoryMenu::UpdateCommands()
{
    records_.ReloadKept();
    records_.ReloadScreensaverList();
    const std::size_t count = records_.History().size();
    const std::optional<std::size_t> place = records_.HistoryPlace();
    // With three entries, place 0 allows only Forward and place 2 only Back, as 2 + 1 is not below
    // 3. Without a place, Back is enabled as soon as there is an entry and Forward is not.
    Back->setEnabled(place ? *place > 0 : count > 0);
    Forward->setEnabled(place && *place + 1 < count);
    Recent->setEnabled(count > 0);
    SeenOnScreensaver->setEnabled(!records_.SeenOnScreensaver().empty());
    Keep->setEnabled(pictures_.Finished().has_value());
    // Setting the mark emits toggled but not triggered, so it does not run ToggleKeep.
    Keep->setChecked(pictures_.FinishedIsKept());
    Favourites->setEnabled(!records_.Kept().empty());
}

// Greyed commands would not take their keys either; outside the menu each
// one does nothing where it has nothing to do.
void HistoryMenu::EnableShortcuts()
{
    // The submenus have no keys and keep their state until the menu next opens.
    for (QAction* command : {Back, Forward, Keep})
        command->setEnabled(true);
}

void HistoryMenu::FillNewest(QMenu* menu, const std::vector<HistoryEntry>& entries,
                             const std::function<void(std::size_t index)>& draw)
{
    // Clearing first keeps a submenu opened twice from listing its entries twice.
    menu->clear();
    const std::size_t listed = std::min<std::size_t>(entries.size(), RecentCount);
    for (std::size_t i = 0; i < listed; ++i) {
        // The newest entry is the last in the vector. Of 25 entries, i from 0 to 19 gives the
        // indexes 24 down to 5; of 3, it gives 2, 1, 0. The index counts from the oldest, so it
        // stays right when entries are appended, but not when earlier ones are removed.
        const std::size_t index = entries.size() - 1 - i;
        AddEntry(menu, entries[index], [draw, index] { draw(index); });
    }
    // Sent after the entries are in, with the full size, such as 25 where 20 are listed, and also
    // for an empty list with 0.
    emit NewestListed(menu, entries.size());
}

void HistoryMenu::FillRecent()
{
    FillNewest(Recent, records_.History(), [this](std::size_t index) { pictures_.DrawEntry(index); });
}

void HistoryMenu::FillSeenOnScreensaver()
{
    FillNewest(SeenOnScreensaver, records_.SeenOnScreensaver(),
               [this](std::size_t index) { pictures_.DrawSeenOnScreensaver(index); });
}

void HistoryMenu::FillFavourites()
{
    FillNewest(Favourites, records_.Kept(), [this](std::size_t index) { pictures_.DrawFavourite(index); });
    // Ahead of the newest kept, where it is found however many there are.
    QAction* newest = Favourites->actions().value(0);
    // Owned by the submenu, so the next clear deletes it and refilling does not pile up copies.
    QAction* all = new QAction(tr("All kept pictures…"), Favourites);
    connect(all, &QAction::triggered, this, &HistoryMenu::AllKeptAsked);
    // Both insertions go before the same action, which gives the command, the separator, then the
    // newest picture. In an empty submenu that action is null, and Qt appends instead.
    Favourites->insertAction(newest, all);
    Favourites->insertSeparator(newest);
}

void HistoryMenu::GoBack()
{
    pictures_.Back();
}

void HistoryMenu::GoForward()
{
    pictures_.Forward();
}

void HistoryMenu::ToggleKeep()
{
    // A click or the key has already flipped the mark of a checkable action. The controller's
    // answer overrides it: if it returns false, a mark just set is cleared again.
    Keep->setChecked(pictures_.ToggleKeep());
}

} // namespace app
