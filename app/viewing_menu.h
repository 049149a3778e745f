#pragma once

#include <QObject>

#include <vector>

namespace controller {
class PictureController;
}
class QAction;
class QMenu;
class QWidget;

namespace app {

class FullScreen;

// The context menu's choices of how pictures are shown: full screen, filling
// the window, the growth pace and the slideshow. Full screen's shortcuts are the window's,
// so they work whichever check box has the focus.
class ViewingMenu final : public QObject
{
    Q_OBJECT

public:
    // Adds the choices to the menu.
    ViewingMenu(controller::PictureController& pictures, QMenu& menu, QWidget& window, FullScreen& fullScreen);

    QAction* FullScreenChoice = nullptr;
    // Kept from one start of the window to the next.
    QAction* FillTheWindowChoice = nullptr;
    QMenu* PaceMenu = nullptr;
    // The paces offered: as fast as possible, 5 s, 15 s, 30 s, and any other
    // the window was given.
    std::vector<QAction*> Paces;
    QAction* OtherPace = nullptr;
    QAction* SlideshowChoice = nullptr;
    // Whether the slideshow and the screensaver pass over dull pictures, and
    // the user's new pictures too; kept from one start to the next.
    QAction* SkipDullChoice = nullptr;
    QAction* SkipDullForClicksChoice = nullptr;

private:
    QAction* AddPace(int seconds);
    void ShowChoices();
    void ChoosePace(int seconds);
    void ChooseSlideshow(bool on);
    void ChooseFillTheWindow(bool on);
    void ChooseSkipDull();

    controller::PictureController& pictures_;
    QWidget& window_;
    FullScreen& fullScreen_;
};

} // namespace app
