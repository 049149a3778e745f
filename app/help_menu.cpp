#include "app/help_menu.h"

#include "app/call_handler.h"
#include "app/help_text.h"
#include "app/picture_saving.h"
#include "controller/picture_controller.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

using picture::PictureRecipe;

namespace app {

namespace {

// Where a box of this size leaves the picture in view: right of the window
// where the screen has room, else left of it, else over its middle.
QPoint BesideTheWindow(const QWidget& window, const QSize& box)
{
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const int top = std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - box.height()));
    if (frame.right() + 1 + box.width() <= screen.right() + 1)
        return {frame.right() + 1, top};
    if (frame.left() - box.width() >= screen.left())
        return {frame.left() - box.width(), top};
    return frame.center() - QPoint(box.width() / 2, box.height() / 2);
}

} // namespace

HelpMenu::HelpMenu(const controller::PictureController& pictures, QMenu& menu, QWidget& window)
    : QObject(&window), pictures_(pictures), window_(window)
{
    Keys = new QAction(tr("Keys"), this);
    Keys->setShortcut(Qt::Key_F1);
    Keys->setShortcutContext(Qt::WindowShortcut);
    connect(Keys, &QAction::triggered, this, [this] { CallHandler(&window_, [this] { ShowKeys(); }); });
    About = new QAction(tr("About Selvanto"), this);
    connect(About, &QAction::triggered, this, [this] { CallHandler(&window_, [this] { ShowAbout(); }); });
    Description = new QAction(this);
    Description->setEnabled(false);
    window.addAction(Keys);
    connect(&menu, &QMenu::aboutToShow, this, &HelpMenu::DescribePictureOnScreen);
}

void HelpMenu::AddHelpCommands(QMenu& menu)
{
    menu.addActions({Keys, About});
}

void HelpMenu::AddDescription(QMenu& menu)
{
    menu.addAction(Description);
}

void HelpMenu::DescribePictureOnScreen()
{
    const std::optional<PictureRecipe> onScreen = pictures_.OnScreen();
    Description->setText(onScreen ? PictureDescription(*onScreen) : tr("No finished picture"));
}

void HelpMenu::ShowKeys()
{
    ShowHelpBox(keysBox_, tr("Keys"), KeysHelpText());
}

void HelpMenu::ShowAbout()
{
    ShowHelpBox(aboutBox_, tr("About Selvanto"), AboutText());
}

// Not modal: the window goes on drawing new pictures while the box is open.
// Made once and kept, hidden when closed: asked for again, the box comes to
// the front instead of a second one.
void HelpMenu::ShowHelpBox(QMessageBox*& box, const QString& title, const QString& text)
{
    if (!box) {
        box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Close, &window_);
        box->setTextFormat(Qt::RichText);
        box->setIconPixmap(QApplication::windowIcon().pixmap(64));
        box->setModal(false);
        box->adjustSize();
        box->move(BesideTheWindow(window_, box->frameGeometry().size()));
    }
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace app
