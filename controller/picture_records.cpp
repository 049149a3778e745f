/*
 * Keeps the window's lists of pictures in memory and lets their files follow through jobs on a
 * queue. A change to the history or the kept pictures edits the list, emits Changed and queues a
 * job; the job works on the Disk and returns an outcome, which carries the file's state back into
 * the lists. A job that returns nullopt has met a locked folder and stays to be done. Two counters
 * of waiting changes stop a list read from disk from replacing newer changes in memory. The
 * constructor queues the loading first, since later jobs dereference what it opens.
 */
#include "controller/picture_records.h"

#include "history/favourites.h"
#include "history/folder_lock.h"
#include "history/picture_history.h"
#include "history/say_once.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ranges>
#include <utility>

using history::Favourites;
using history::HistoryEntry;
using history::KeptRecipe;
using history::PictureHistory;
using history::SamePicture;
using picture::PictureRecipe;

namespace controller {

using Outcome = FolderQueue::Outcome;

struct PictureRecords::Disk
{
    PictureFiles files;
    QString folder;
    // The optionals are empty until a queued job opens them, so a job may use one only if it is
    // queued after the job that fills it.
    std::optional<PictureHistory> history;
    std::optional<Favourites> favourites;
    std::optional<PictureHistory> screensaverList;
};

namespace {

HistoryEntry Now(const PictureRecipe& picture)
{
    return HistoryEntry{KeptRecipe(picture), QDateTime::currentSecsSinceEpoch()};
}

// The predicate holds a reference to the picture, so it must not outlive the caller's argument; it
// compares pictures only and ignores the time of the entry.
auto Same(const PictureRecipe& picture)
{
    return [&picture](const HistoryEntry& entry) { return SamePicture(entry.picture, picture); };
}

// An outcome with nothing to do still marks the job as done, which nullopt would not.
Outcome Nothing()
{
    return [] {};
}

} // namespace

// disk_ is declared before queue_ and so is built first, which the queue's use of its folder
// depends on.
PictureRecords::PictureRecords(const PictureFiles& files, QObject* parent)
    : QObject(parent), disk_(new Disk{files, QFileInfo(files.history).absolutePath(), {}, {}, {}}),
      queue_(disk_->folder)
{
    connect(&queue_, &FolderQueue::FolderHeld, this, [this] {
        Tell(RecordsTrouble::FolderHeld, disk_->folder,
             QStringLiteral("another program holds '%1' locked: the pictures drawn and kept are written there once it "
                            "lets go")
                 .arg(disk_->folder));
    });
    // Jobs may hold the plain pointer because queue_, declared last, is destroyed before disk_.
    Disk* disk = disk_.get();
    queue_.Do([this, disk]() -> std::optional<Outcome> {
        disk->history.emplace(disk->files.history);
        return [this, older = disk->history->Entries()] { TakeInHistory(older); };
    });
    queue_.Do([this, disk]() -> std::optional<Outcome> {
        disk->favourites.emplace(disk->files.favourites);
        return [this, kept = disk->favourites->Entries()] {
            // With a change still waiting, the list just read lacks it, and taking it in would
            // undo the change on the screen.
            if (keptChangesWaiting_ == 0)
                kept_ = kept;
            emit Changed();
        };
    });
}

// Defined here because unique_ptr needs the complete Disk to delete it.
PictureRecords::~PictureRecords() = default;

std::optional<std::size_t> PictureRecords::StepBack()
{
    // Without a place the step starts past the end: with 5 entries it leads to index 4. At index 0
    // it returns nothing and the place stays.
    const std::size_t from = place_.value_or(history_.size());
    if (from == 0)
        return std::nullopt;
    place_ = from - 1;
    return place_;
}

std::optional<std::size_t> PictureRecords::StepForward()
{
    if (!place_ || *place_ + 1 >= history_.size())
        return std::nullopt;
    place_ = *place_ + 1;
    return place_;
}

// The entries a history read too late for the pictures drawn meanwhile are
// older than them: those were added to the file after the read.
void PictureRecords::TakeInHistory(const std::vector<HistoryEntry>& older)
{
    history_.insert(history_.begin(), older.begin(), older.end());
    // Entries put in front shift the place: with one picture drawn at index 0 and 40 older ones
    // read, it becomes 40.
    if (place_)
        *place_ += older.size();
    emit Changed();
}

void PictureRecords::Record(const PictureRecipe& picture)
{
    const HistoryEntry entry = Now(picture);
    Disk* disk = disk_.get();
    // The screensaver's pictures touch neither the history nor the place, so no Changed is emitted
    // for them.
    if (inScreensaverList_) {
        queue_.Do([disk, entry]() -> std::optional<Outcome> {
            disk->screensaverList->Add(entry);
            return Nothing();
        });
        return;
    }
    history_.push_back(entry);
    place_ = history_.size() - 1;
    emit Changed();
    // The history's file drops its oldest entries past its bound; the copy
    // here drops as many.
    ++historyChangesWaiting_;
    queue_.Do([this, disk, entry]() -> std::optional<Outcome> {
        const std::size_t before = disk->history->Entries().size();
        disk->history->Add(entry);
        // An add that drops nothing gives 0; a list of 50 that is still 50 afterwards gives 50 + 1
        // - 50 = 1.
        const std::size_t dropped = before + 1 - disk->history->Entries().size();
        return [this, dropped] {
            --historyChangesWaiting_;
            if (dropped > 0)
                DropOldest(dropped);
        };
    });
}

void PictureRecords::DropOldest(std::size_t count)
{
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(count));
    // Indexes move down with the erased front: after 1 drop, place 5 becomes 4, while place 0 has
    // lost its entry and becomes empty.
    if (place_)
        place_ = *place_ >= count ? std::optional(*place_ - count) : std::nullopt;
    emit Changed();
}

void PictureRecords::RecordAgain(std::size_t historyIndex)
{
    // The index must lie within the history, as ChangeHistory later reads the entry there
    // unchecked.
    place_ = historyIndex;
}

bool PictureRecords::IsKept(const PictureRecipe& picture) const
{
    return std::ranges::any_of(kept_, Same(picture));
}

bool PictureRecords::Keep(const PictureRecipe& picture)
{
    return ChangeKept(picture, true);
}

bool PictureRecords::LetGo(const PictureRecipe& picture)
{
    return ChangeKept(picture, false);
}

bool PictureRecords::ChangeKept(const PictureRecipe& picture, bool keep)
{
    // Already as asked, so no second entry is added and no job is queued.
    if (IsKept(picture) == keep)
        return keep;
    const HistoryEntry entry = Now(picture);
    if (keep)
        kept_.push_back(entry);
    else
        std::erase_if(kept_, Same(picture));
    ++keptChangesWaiting_;
    emit Changed();
    Disk* disk = disk_.get();
    queue_.Do([this, disk, entry, keep]() -> std::optional<Outcome> {
        Favourites& favourites = *disk->favourites;
        // Takes away anything said earlier, so that the reason read below belongs to this change.
        history::TakeLatestSaid();
        // Another window may already have made the same change in the file; toggling then would
        // reverse it, so Toggle runs only when the file differs from what is wanted.
        const bool keptNow = favourites.Contains(entry.picture) == keep ? keep : favourites.Toggle(entry);
        if (keptNow != keep && history::LockedElsewhere(disk->folder))
            return std::nullopt;
        const QString reason = keptNow == keep ? QString() : history::TakeLatestSaid();
        return [this, keep, keptNow, reason, kept = favourites.Entries(), file = disk->files.favourites] {
            // Once the last waiting change is through, the file's list replaces the copy, which
            // also takes back a change that failed.
            if (--keptChangesWaiting_ == 0)
                kept_ = kept;
            if (keptNow != keep) {
                const QString why = reason.isEmpty() ? QStringLiteral("'%1' cannot be changed").arg(file) : reason;
                if (keep)
                    Tell(RecordsTrouble::NotKept, why, QStringLiteral("the picture is not kept: %1").arg(why));
                else
                    Tell(RecordsTrouble::StillKept, why, QStringLiteral("the picture is still kept: %1").arg(why));
            }
            emit Changed();
        };
    });
    // Looked up again instead of returning keep, since an outcome that has already run may have
    // put the old list back.
    return IsKept(picture);
}

void PictureRecords::ReloadKept()
{
    if (queue_.Busy())
        return;
    Disk* disk = disk_.get();
    queue_.Do([this, disk]() -> std::optional<Outcome> {
        disk->favourites->Reload();
        return [this, kept = disk->favourites->Entries()] {
            if (keptChangesWaiting_ == 0)
                kept_ = kept;
            emit Changed();
        };
    });
}

void PictureRecords::RecordInScreensaverList()
{
    inScreensaverList_ = true;
    Disk* disk = disk_.get();
    // Queued before any Record that follows, whose job dereferences this list.
    queue_.Do([disk]() -> std::optional<Outcome> {
        disk->screensaverList.emplace(disk->files.screensaver, ScreensaverListBound);
        return Nothing();
    });
}

void PictureRecords::ReloadScreensaverList()
{
    if (queue_.Busy())
        return;
    Disk* disk = disk_.get();
    queue_.Do([this, disk]() -> std::optional<Outcome> {
        // Read through a list of its own, because disk->screensaverList is open only in a window
        // that records into it.
        return [this, seen = PictureHistory(disk->files.screensaver, ScreensaverListBound).Entries()] {
            seenOnScreensaver_ = seen;
            emit Changed();
        };
    });
}

void PictureRecords::Tell(RecordsTrouble trouble, const QString& detail, const QString& line)
{
    std::fprintf(stderr, "selvanto: %s\n", qUtf8Printable(line));
    emit Troubled(trouble, detail);
}

// The entry on the screen stays there wherever the change moved it, unless
// it went.
void PictureRecords::ChangeHistory(const std::function<void(std::vector<HistoryEntry>&)>& change)
{
    // A copy, not an index or a reference, since the change may move, erase or replace the
    // entries.
    const std::optional<HistoryEntry> shown = place_ ? std::optional(history_[*place_]) : std::nullopt;
    change(history_);
    place_ = std::nullopt;
    if (shown) {
        // Searched from the end, so the newest of equal entries wins. For the last of 5 entries
        // the distance to rend is 5, and 5 - 1 gives index 4.
        const auto found = std::ranges::find_if(history_ | std::views::reverse,
                                                [&](const HistoryEntry& entry) { return history::SameEntry(entry, *shown); });
        if (found != history_.rend())
            place_ = static_cast<std::size_t>(std::distance(found, history_.rend()) - 1);
    }
    emit Changed();
}

// The history as the file has it once the last change waiting is made,
// with what other windows drew meanwhile. While other changes wait, the
// window's copy is newer than what was read, and stays.
bool PictureRecords::TakeInFile(const std::vector<HistoryEntry>& onDisk)
{
    // Whoever queues a job ending here must have raised the counter once beforehand.
    if (--historyChangesWaiting_ > 0)
        return false;
    ChangeHistory([&onDisk](std::vector<HistoryEntry>& entries) { entries = onDisk; });
    return true;
}

std::vector<history::RemovedEntry> PictureRecords::RemoveFromHistory(const std::vector<HistoryEntry>& entries)
{
    std::vector<history::RemovedEntry> removed;
    // ChangeHistory runs the callback before it returns, so removed is filled by the check below.
    ChangeHistory([&](std::vector<HistoryEntry>& history) { removed = history::TakeOut(history, entries); });
    if (removed.empty())
        return removed;
    Disk* disk = disk_.get();
    ++historyChangesWaiting_;
    queue_.Do([this, disk, entries]() -> std::optional<Outcome> {
        // An empty result can also mean that the file no longer had the entries; only together
        // with a lock does the job wait.
        if (disk->history->Remove(entries).empty() && history::LockedElsewhere(disk->folder))
            return std::nullopt;
        return [this, onDisk = disk->history->Entries()] { TakeInFile(onDisk); };
    });
    return removed;
}

void PictureRecords::RestoreToHistory(const std::vector<history::RemovedEntry>& entries)
{
    if (entries.empty())
        return;
    ChangeHistory([&entries](std::vector<HistoryEntry>& history) { history::PutBack(history, entries); });
    Disk* disk = disk_.get();
    ++historyChangesWaiting_;
    queue_.Do([this, disk, entries]() -> std::optional<Outcome> {
        const std::size_t before = disk->history->Entries().size();
        disk->history->Restore(entries);
        // An unchanged size shows that nothing was put back, which is worth another attempt only
        // if the folder is locked.
        if (disk->history->Entries().size() == before && history::LockedElsewhere(disk->folder))
            return std::nullopt;
        return [this, onDisk = disk->history->Entries()] { TakeInFile(onDisk); };
    });
}

void PictureRecords::ReloadAll()
{
    if (queue_.Busy())
        return;
    Disk* disk = disk_.get();
    // Counted like a change because its outcome goes through TakeInFile, which lowers the counter.
    ++historyChangesWaiting_;
    queue_.Do([this, disk]() -> std::optional<Outcome> {
        disk->history->Reload();
        disk->favourites->Reload();
        return [this, onDisk = disk->history->Entries(), kept = disk->favourites->Entries(),
                seen = PictureHistory(disk->files.screensaver, ScreensaverListBound).Entries()] {
            if (keptChangesWaiting_ == 0)
                kept_ = kept;
            seenOnScreensaver_ = seen;
            // TakeInFile emits Changed itself when it takes the list in; otherwise the other two
            // lists still need it.
            if (!TakeInFile(onDisk))
                emit Changed();
        };
    });
}

const std::vector<HistoryEntry>& PictureRecords::Pictures(PictureList list) const
{
    switch (list) {
    case PictureList::Kept:
        return Kept();
    case PictureList::Screensaver:
        return SeenOnScreensaver();
    case PictureList::History:
        break;
    }
    return History();
}

} // namespace controller
