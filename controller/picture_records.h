#pragma once

#include "controller/picture_source.h"
#include "history/data_folder.h"
#include "history/favourites.h"
#include "history/history_entry.h"
#include "history/picture_history.h"
#include "picture/picture.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace controller {

// Where the window keeps its pictures from one start to the next.
struct PictureFiles
{
    QString history;
    QString favourites;
    // The screensaver's pictures, which a night of it would otherwise push
    // the user's own out of the history with.
    QString screensaver;
};

// The pictures the window remembers: the history of every picture drawn,
// the pictures kept (the favourites) and the screensaver's list. The
// controller records its runs here; the menus and the gallery list what is
// here and keep or let go of pictures. Every change is on disk when the
// function making it returns, and is announced by Changed.
class PictureRecords final : public QObject, public PictureSource
{
    Q_OBJECT

public:
    // How many of the screensaver's pictures its list keeps.
    static constexpr std::size_t ScreensaverListBound = history::ScreensaverListBound;

    explicit PictureRecords(const PictureFiles& files, QObject* parent = nullptr);

    // Every picture drawn, oldest first.
    const std::vector<history::HistoryEntry>& History() const { return history_.Entries(); }
    // The entry of the history on the screen; empty before the first picture
    // of this session, when StepBack leads to the newest entry.
    std::optional<std::size_t> HistoryPlace() const { return history_.Shown(); }
    // The entry before or after the one on the screen, which is on the
    // screen from now on; empty at either end.
    std::optional<std::size_t> StepBack();
    std::optional<std::size_t> StepForward();

    // A new picture: a new entry at the end of the history, or of the
    // screensaver's list once RecordInScreensaverList was called.
    void Record(const picture::PictureRecipe& picture);
    // An entry of the history drawn again, which adds nothing: it is the
    // entry on the screen from now on.
    void RecordAgain(std::size_t historyIndex);

    // The pictures kept, in the order they were kept.
    const std::vector<history::HistoryEntry>& Kept() const { return favourites_.Entries(); }
    bool IsKept(const picture::PictureRecipe& picture) const;
    // Each returns whether the picture is kept now, which is as it was when
    // the change could not be made.
    bool Keep(const picture::PictureRecipe& picture);
    bool LetGo(const picture::PictureRecipe& picture);
    // Takes in what other windows kept or let go since.
    void ReloadKept();

    // From now on every new picture goes into the screensaver's list instead
    // of the history, where StepBack and StepForward never meet it.
    void RecordInScreensaverList();
    // The screensaver's pictures, oldest first, as they were when
    // ReloadScreensaverList last read them from its list.
    const std::vector<history::HistoryEntry>& SeenOnScreensaver() const { return seenOnScreensaver_; }
    void ReloadScreensaverList();

    // Removes these entries from the history, as the user chose; returns
    // those removed, which Restore puts back in their places.
    std::vector<history::RemovedEntry> RemoveFromHistory(const std::vector<history::HistoryEntry>& entries);
    void RestoreToHistory(const std::vector<history::RemovedEntry>& entries);
    // Takes in the pictures other windows drew, kept or let go since, and
    // those the screensaver showed.
    void ReloadAll();

    const std::vector<history::HistoryEntry>& Pictures(PictureList list) const override;

signals:
    // Any of the lists above changed.
    void Changed();

private:
    bool ChangeKept(const picture::PictureRecipe& picture, bool keep);

    history::PictureHistory history_;
    history::Favourites favourites_;
    QString screensaverFile_;
    std::optional<history::PictureHistory> screensaverList_;
    std::vector<history::HistoryEntry> seenOnScreensaver_;
};

} // namespace controller
