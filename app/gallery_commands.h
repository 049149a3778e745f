#pragma once

#include "app/gallery_actions.h"

#include <QObject>
#include <QPointer>

namespace controller {
class PictureController;
class PictureRecords;
}
class QAction;
class QMenu;
class QWidget;

namespace app {

class GalleryWindow;

// The way from the main window to the Pictures window and back: the menu's
// "Pictures…" opens it, and what the user chooses there is carried out on
// the records and in the main window.
class GalleryCommands final : public QObject, public GalleryActions
{
    Q_OBJECT

public:
    // Adds "Pictures…" to the menu.
    GalleryCommands(controller::PictureController& pictures, controller::PictureRecords& records, QMenu& menu,
                    QWidget& window);

    // Opens the Pictures window on this list, or raises it.
    void ShowGallery(controller::PictureList list);
    // The window, once opened.
    GalleryWindow* Gallery() const;

    QAction* Pictures = nullptr;

    void Open(controller::PictureList list, std::size_t index) override;
    bool SetKept(const picture::PictureRecipe& picture, bool keep) override;
    std::vector<history::RemovedEntry> RemoveFromHistory(const std::vector<history::HistoryEntry>& entries) override;
    void RestoreToHistory(const std::vector<history::RemovedEntry>& entries) override;

private:
    controller::PictureController& pictures_;
    controller::PictureRecords& records_;
    QWidget& window_;
    QPointer<GalleryWindow> gallery_;
};

} // namespace app
