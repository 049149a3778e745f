#pragma once

#include <QObject>

namespace controller {
class PictureController;
}
class QAction;
class QMenu;
class QMessageBox;
class QWidget;

namespace app {

// The context menu's commands that tell rather than act: Keys and About,
// each a box beside the window, and the description of the picture on the
// screen at the menu's foot. Keys is the window's action too, so F1 works
// whichever check box has the focus.
class HelpMenu final : public QObject
{
    Q_OBJECT

public:
    HelpMenu(const controller::PictureController& pictures, QMenu& menu, QWidget& window);
    // Adds Keys and About.
    void AddHelpCommands(QMenu& menu);
    // Adds the description of the picture on the screen.
    void AddDescription(QMenu& menu);

    QAction* Keys = nullptr;
    QAction* About = nullptr;
    // Disabled: names the picture on the screen.
    QAction* Description = nullptr;

private:
    void DescribePictureOnScreen();
    void ShowKeys();
    void ShowAbout();
    void ShowHelpBox(QMessageBox*& box, const QString& title, const QString& text);

    const controller::PictureController& pictures_;
    QWidget& window_;
    QMessageBox* keysBox_ = nullptr;
    QMessageBox* aboutBox_ = nullptr;
};

} // namespace app
