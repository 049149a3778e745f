#pragma once

#include "controller/folder_queue.h"
#include "controller/picture_source.h"
#include "history/data_folder.h"
#include "history/history_entry.h"
#include "history/removed_entry.h"
#include "picture/picture.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace controller {

// Where the window keeps its pictures from one start to the next, all in
// one folder.
struct PictureFiles
{
    QString history;
    QString favourites;
    // The screensaver's pictures, which a night of it would otherwise push
    // the user's own out of the history with.
    QString screensaver;
};

// What went wrong with the records, for the window to say in its own words.
enum class RecordsTrouble
{
    // Another program holds the data folder locked; the detail names it.
    FolderHeld,
    // A picture could not be kept, or let go; the detail says why.
    NotKept,
    StillKept,
};

// The pictures the window remembers: the history of every picture drawn,
// the pictures kept (the favourites) and the screensaver's list. The
// controller records its runs here; the menus and the gallery list what is
// here and keep or let go of pictures; Changed tells them of every change.
//
// The lists are the window's own copies, changed at once; the files follow
// on a thread of their own (FolderQueue). Each change waits a moment for its
// file, so that it is normally on disk when the function making it returns;
// while another program holds the data folder locked, it is written once the
// folder is free, and the window is told once, by Troubled. A reload asked for
// meanwhile is left out, as it could only read an older state.
class PictureRecords final : public QObject, public PictureSource
{
    Q_OBJECT

public:
    // How many of the screensaver's pictures its list keeps.
    static constexpr std::size_t ScreensaverListBound = history::ScreensaverListBound;

    explicit PictureRecords(const PictureFiles& files, QObject* parent = nullptr);
    ~PictureRecords() override;

    // Every picture drawn, oldest first.
    const std::vector<history::HistoryEntry>& History() const { return history_; }
    // The entry of the history on the screen; empty before the first picture
    // of this session, when StepBack leads to the newest entry.
    std::optional<std::size_t> HistoryPlace() const { return place_; }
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
    const std::vector<history::HistoryEntry>& Kept() const { return kept_; }
    bool IsKept(const picture::PictureRecipe& picture) const;
    // Each returns whether the picture is kept now. A change that could not
    // be made is told, and the list is as it was again.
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
    // those removed, which Restore puts back in their places. The file
    // follows as every change does; once it has, the history is as the file
    // is, with what other windows drew meanwhile.
    std::vector<history::RemovedEntry> RemoveFromHistory(const std::vector<history::HistoryEntry>& entries);
    void RestoreToHistory(const std::vector<history::RemovedEntry>& entries);
    // Takes in the pictures other windows drew, kept or let go since, and
    // those the screensaver showed.
    void ReloadAll();

    const std::vector<history::HistoryEntry>& Pictures(PictureList list) const override;

signals:
    // Any of the lists above changed.
    void Changed();
    // Something the window is to say: every change that could not be made,
    // and once for each time another program holds the folder. Each is said
    // on standard error too.
    void Troubled(controller::RecordsTrouble trouble, const QString& detail);

private:
    // The files, and what the history library knows of them; used on the
    // queue's thread only.
    struct Disk;

    bool ChangeKept(const picture::PictureRecipe& picture, bool keep);
    void TakeInHistory(const std::vector<history::HistoryEntry>& older);
    void DropOldest(std::size_t count);
    void ChangeHistory(const std::function<void(std::vector<history::HistoryEntry>&)>& change);
    bool TakeInFile(const std::vector<history::HistoryEntry>& onDisk);
    void Tell(RecordsTrouble trouble, const QString& detail, const QString& line);

    std::unique_ptr<Disk> disk_;
    std::vector<history::HistoryEntry> history_;
    std::optional<std::size_t> place_;
    std::vector<history::HistoryEntry> kept_;
    // Changes to the kept pictures not yet made on disk: until the last is
    // made, the list on disk is older than the window's.
    int keptChangesWaiting_ = 0;
    // The same for the history.
    int historyChangesWaiting_ = 0;
    std::vector<history::HistoryEntry> seenOnScreensaver_;
    bool inScreensaverList_ = false;
    // Declared last, so that it finishes its work before the rest goes.
    FolderQueue queue_;
};

} // namespace controller
