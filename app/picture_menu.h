#pragma once

#include "picture/picture.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace controller {
class PictureController;
}
class QAction;
class QMenu;
class TImage;

namespace app {

// Asks where to save: the dialog's caption, the proposed file and the name
// filter. Empty when the user changes their mind.
using SaveFileChooser = std::function<QString(const QString& caption, const QString& proposed, const QString& filter)>;

// Asks which of the sizes to save a large picture at. Returns the index of
// the size chosen, or -1 when the user changes their mind.
using SizeChooser = std::function<int(const QStringList& sizes)>;

// The context menu's commands for the picture on the screen: save or copy
// it, copy its seed and options as a command line, save its growth as an
// animation, save it larger. The commands with a shortcut are the window's
// actions too, so the shortcuts work whichever check box has the focus.
class PictureMenu final : public QObject
{
    Q_OBJECT

public:
    // Adds the commands for the picture to the menu.
    PictureMenu(controller::PictureController& pictures, QMenu& menu, QWidget& window, TImage& picture);

    QAction* SavePicture = nullptr;
    QAction* CopyPicture = nullptr;
    QAction* CopySeed = nullptr;
    QAction* SaveAnimation = nullptr;
    QAction* SaveLargePicture = nullptr;
    QAction* SaveForThisScreen = nullptr;

    // A file dialog, offered a name in the folder of the last save.
    SaveFileChooser chooseSaveFile;
    // A list to pick from.
    SizeChooser chooseSize;

private:
    QAction* AddCommand(const QString& text, void (PictureMenu::*command)());
    void OfferCommands();
    void SavePictureOnScreen();
    void CopyPictureOnScreen();
    void CopySeedOnScreen();
    void SaveAnimationOnScreen();
    void SavePictureOnScreenLarger();
    void SavePictureOnScreenForTheScreen();
    QString AskForFile(const QString& title, const picture::PictureRecipe& picture, const QString& suffix,
                       const QString& filter);
    void ExportInBackground(const picture::PictureRecipe& picture, const QString& title);

    controller::PictureController& pictures_;
    QWidget& window_;
    TImage& picture_;
};

} // namespace app
