#pragma once

#include "controller/picture_list.h"
#include "history/history_entry.h"
#include "history/picture_history.h"

#include <cstddef>
#include <vector>

namespace app {

// What the Pictures window asks of the program's records and of the main
// window: it shows the pictures and routes the user's choices here.
class GalleryActions
{
public:
    virtual ~GalleryActions() = default;

    // Draws a picture of a list in the main window, as Back or the menus'
    // lists do: index is its place in the list, oldest first.
    virtual void Open(controller::PictureList list, std::size_t index) = 0;
    // Returns whether the picture is kept now.
    virtual bool SetKept(const picture::PictureRecipe& picture, bool keep) = 0;
    // Returns the entries removed, for Restore.
    virtual std::vector<history::RemovedEntry> RemoveFromHistory(const std::vector<history::HistoryEntry>& entries) = 0;
    virtual void RestoreToHistory(const std::vector<history::RemovedEntry>& entries) = 0;
};

} // namespace app
