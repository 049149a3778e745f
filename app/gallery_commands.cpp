/*
 * Opens the Pictures window from the menu and carries out what is chosen there. ShowGallery wires
 * the window to the records both ways: a change in the records reloads the window, and activating
 * the window has the records reloaded. The window calls back through the GalleryActions methods,
 * which pass opening on to pictures_ and keeping or removing to records_.
 */
#include "app/gallery_commands.h"

#include "app/call_handler.h"
#include "app/gallery_window.h"
#include "controller/picture_controller.h"
#include "controller/picture_records.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

using controller::PictureList;
using history::HistoryEntry;

namespace app {

GalleryCommands::GalleryCommands(controller::PictureController& pictures, controller::PictureRecords& records, QMenu& menu,
                                 QWidget& window)
    : QObject(&window), pictures_(pictures), records_(records), window_(window)
{
    Pictures = menu.addAction(tr("Pictures…"));
    // As a browser opens its history.
    Pictures->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    Pictures->setShortcutContext(Qt::WindowShortcut);
    connect(Pictures, &QAction::triggered, this, [this] { ShowGallery(PictureList::History); });
    // The window holds the action as well, so that the shortcut works while the menu is closed.
    window.addAction(Pictures);
}

void GalleryCommands::ShowGallery(PictureList list)
{
    // gallery_ is a QPointer, null before the first call and again should the window be destroyed,
    // so the connections are made once for each window.
    if (!gallery_) {
        gallery_ = new GalleryWindow(records_, *this, &window_);
        connect(&records_, &controller::PictureRecords::Changed, gallery_, &GalleryWindow::Reload);
        connect(gallery_, &GalleryWindow::Activated, &records_, &controller::PictureRecords::ReloadAll);
    }
    gallery_->ShowList(list);
    gallery_->show();
    gallery_->raise();
    gallery_->activateWindow();
}

GalleryWindow* GalleryCommands::Gallery() const
{
    return gallery_;
}

// Drawn in the main window as Back draws; the gallery stays open beside it.
void GalleryCommands::Open(PictureList list, std::size_t index)
{
    // An exception from the drawing would otherwise escape into Qt's event handling; here it ends
    // in a message box over the main window.
    CallHandler(&window_, [this, list, index] {
        switch (list) {
        case PictureList::History:
            pictures_.DrawEntry(index);
            break;
        case PictureList::Kept:
            pictures_.DrawFavourite(index);
            break;
        case PictureList::Screensaver:
            pictures_.DrawSeenOnScreensaver(index);
            break;
        }
    });
}

bool GalleryCommands::SetKept(const picture::PictureRecipe& picture, bool keep)
{
    return keep ? records_.Keep(picture) : records_.LetGo(picture);
}

std::vector<history::RemovedEntry> GalleryCommands::RemoveFromHistory(const std::vector<HistoryEntry>& entries)
{
    return records_.RemoveFromHistory(entries);
}

void GalleryCommands::RestoreToHistory(const std::vector<history::RemovedEntry>& entries)
{
    records_.RestoreToHistory(entries);
}

} // namespace app
