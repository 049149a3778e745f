#pragma once

#include <QObject>

class QAction;
class QMenu;
class TForm1;

// The context menu's commands for the pictures drawn before and those kept:
// Back, Forward, the recent pictures, Keep and the favourites. Back, Forward
// and Keep are the window's actions too, so their keys work whichever check
// box has the focus.
class HistoryMenu final : public QObject
{
    Q_OBJECT

public:
    // How many pictures "Recent pictures" lists, newest first.
    static constexpr int RecentCount = 20;

    explicit HistoryMenu(TForm1& form);

    QAction* Back = nullptr;
    QAction* Forward = nullptr;
    QMenu* Recent = nullptr;
    QAction* Keep = nullptr;
    QMenu* Favourites = nullptr;

private:
    QAction* AddCommand(QAction* before, const QString& text, void (HistoryMenu::*command)());
    void UpdateCommands();
    void EnableShortcuts();
    void FillRecent();
    void FillFavourites();
    void GoBack();
    void GoForward();
    void ToggleKeep();

    TForm1& form_;
};
