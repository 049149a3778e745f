#pragma once

#include "history/history_entry.h"

#include <QObject>

#include <functional>

namespace controller {
class PictureController;
class PictureRecords;
}
class QAction;
class QMenu;
class QWidget;

namespace app {

// The context menu's commands for the pictures drawn before and those kept:
// Back, Forward, the recent pictures, Keep and the favourites. Back, Forward
// and Keep are the window's actions too, so their keys work whichever check
// box has the focus.
class HistoryMenu final : public QObject
{
    Q_OBJECT

public:
    // How many pictures "Recent pictures", "Seen on the screensaver" and
    // "Favourites" list, newest first: a menu of thousands would outgrow the
    // screen and take seconds to build.
    static constexpr int RecentCount = 20;

    // Adds the commands to the menu.
    HistoryMenu(controller::PictureController& pictures, controller::PictureRecords& records, QMenu& menu,
                QWidget& window);

    QAction* Back = nullptr;
    QAction* Forward = nullptr;
    QMenu* Recent = nullptr;
    QMenu* SeenOnScreensaver = nullptr;
    QAction* Keep = nullptr;
    QMenu* Favourites = nullptr;

signals:
    // "All kept pictures…" at the head of the favourites.
    void AllKeptAsked();
    // One of the submenus above was filled with the newest of its entries,
    // just before it opens: where a command that shows all of them goes.
    void NewestListed(QMenu* submenu, std::size_t entries);

private:
    QAction* AddCommand(QMenu& menu, const QString& text, void (HistoryMenu::*command)());
    void UpdateCommands();
    void EnableShortcuts();
    void FillRecent();
    void FillFavourites();
    void FillSeenOnScreensaver();
    void AddEntry(QMenu* menu, const history::HistoryEntry& entry, const std::function<void()>& draw);
    void FillNewest(QMenu* menu, const std::vector<history::HistoryEntry>& entries,
                    const std::function<void(std::size_t index)>& draw);
    void GoBack();
    void GoForward();
    void ToggleKeep();

    controller::PictureController& pictures_;
    controller::PictureRecords& records_;
    QWidget& window_;
};

} // namespace app
