#include "controller/picture_records.h"

#include "history/favourites.h"
#include "history/folder_lock.h"
#include "history/picture_history.h"
#include "history/say_once.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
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
    std::optional<PictureHistory> history;
    std::optional<Favourites> favourites;
    std::optional<PictureHistory> screensaverList;
};

namespace {

HistoryEntry Now(const PictureRecipe& picture)
{
    return HistoryEntry{KeptRecipe(picture), QDateTime::currentSecsSinceEpoch()};
}

auto Same(const PictureRecipe& picture)
{
    return [&picture](const HistoryEntry& entry) { return SamePicture(entry.picture, picture); };
}

Outcome Nothing()
{
    return [] {};
}

} // namespace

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
    Disk* disk = disk_.get();
    queue_.Do([this, disk]() -> std::optional<Outcome> {
        disk->history.emplace(disk->files.history);
        return [this, older = disk->history->Entries()] { TakeInHistory(older); };
    });
    queue_.Do([this, disk]() -> std::optional<Outcome> {
        disk->favourites.emplace(disk->files.favourites);
        return [this, kept = disk->favourites->Entries()] {
            if (keptChangesWaiting_ == 0)
                kept_ = kept;
            emit Changed();
        };
    });
}

PictureRecords::~PictureRecords() = default;

std::optional<std::size_t> PictureRecords::StepBack()
{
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
    if (place_)
        *place_ += older.size();
    emit Changed();
}

void PictureRecords::Record(const PictureRecipe& picture)
{
    const HistoryEntry entry = Now(picture);
    Disk* disk = disk_.get();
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
    queue_.Do([this, disk, entry]() -> std::optional<Outcome> {
        const std::size_t before = disk->history->Entries().size();
        disk->history->Add(entry);
        const std::size_t dropped = before + 1 - disk->history->Entries().size();
        if (dropped == 0)
            return Nothing();
        return [this, dropped] { DropOldest(dropped); };
    });
}

void PictureRecords::DropOldest(std::size_t count)
{
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(count));
    if (place_)
        place_ = *place_ >= count ? std::optional(*place_ - count) : std::nullopt;
    emit Changed();
}

void PictureRecords::RecordAgain(std::size_t historyIndex)
{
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
        history::TakeLatestSaid();
        const bool keptNow = favourites.Contains(entry.picture) == keep ? keep : favourites.Toggle(entry);
        if (keptNow != keep && history::LockedElsewhere(disk->folder))
            return std::nullopt;
        const QString reason = keptNow == keep ? QString() : history::TakeLatestSaid();
        return [this, keep, keptNow, reason, kept = favourites.Entries(), file = disk->files.favourites] {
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

} // namespace controller
