#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QMessageBox;
class TForm1;

// Asks where to save: the dialog's caption, the proposed file and the name
// filter. Empty when the user changes their mind.
using SaveFileChooser = std::function<QString(const QString& caption, const QString& proposed, const QString& filter)>;

// Asks which of the sizes to save a large picture at. Returns the index of
// the size chosen, or -1 when the user changes their mind.
using SizeChooser = std::function<int(const QStringList& sizes)>;

// The picture area's context menu: save or copy the picture on the screen,
// copy its seed and options as a command line, save its growth as an
// animation, save it larger; show the keys and what the program is. The
// commands with a shortcut are the window's actions too, so
// the shortcuts work whichever check box has the focus.
class PictureMenu final : public QObject
{
    Q_OBJECT

public:
    explicit PictureMenu(TForm1& form);

    // Opens the menu at a point of the screen and returns at once.
    void Popup(QPoint screenPosition);

    QMenu* Menu = nullptr;
    QAction* SavePicture = nullptr;
    QAction* CopyPicture = nullptr;
    QAction* CopySeed = nullptr;
    QAction* SaveAnimation = nullptr;
    QAction* SaveLargePicture = nullptr;
    QAction* Keys = nullptr;
    QAction* About = nullptr;
    // Disabled: names the picture on the screen.
    QAction* Description = nullptr;

    // A file dialog, offered a name in the folder of the last save.
    SaveFileChooser chooseSaveFile;
    // A list to pick from.
    SizeChooser chooseSize;

private:
    QAction* AddCommand(const QString& text, void (PictureMenu::*command)());
    void DescribeShownPicture();
    void SaveShownPicture();
    void CopyShownPicture();
    void CopyShownSeed();
    void SaveShownAnimation();
    void ShowKeys();
    void ShowAbout();
    void ShowHelpBox(QMessageBox*& box, const QString& title, const QString& text);
    void SaveShownPictureLarger();

    TForm1& form_;
    QMessageBox* keysBox_ = nullptr;
    QMessageBox* aboutBox_ = nullptr;
};
