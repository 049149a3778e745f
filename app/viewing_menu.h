#pragma once

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class TForm1;

// The context menu's choices of how pictures are shown: full screen, the
// growth pace and the slideshow. Full screen's shortcuts are the window's,
// so they work whichever check box has the focus.
class ViewingMenu final : public QObject
{
    Q_OBJECT

public:
    // Puts the choices into the menu, before the action `before`.
    ViewingMenu(TForm1& form, QMenu& menu, QAction* before);

    QAction* FullScreenChoice = nullptr;
    QMenu* PaceMenu = nullptr;
    // The paces offered: as fast as possible, 5 s, 15 s, 30 s, and any other
    // the window was given.
    std::vector<QAction*> Paces;
    QAction* OtherPace = nullptr;
    QAction* SlideshowChoice = nullptr;

private:
    QAction* AddPace(int seconds);
    void ShowChoices();
    void ChoosePace(int seconds);
    void ChooseSlideshow(bool on);

    TForm1& form_;
};
