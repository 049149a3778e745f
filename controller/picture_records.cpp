#include "controller/picture_records.h"

#include <QDateTime>

using history::HistoryEntry;
using history::PictureHistory;
using picture::PictureRecipe;

namespace controller {

namespace {

HistoryEntry Now(const PictureRecipe& picture)
{
    return HistoryEntry{picture, QDateTime::currentSecsSinceEpoch()};
}

} // namespace

PictureRecords::PictureRecords(const PictureFiles& files, QObject* parent)
    : QObject(parent), history_(files.history), favourites_(files.favourites), screensaverFile_(files.screensaver)
{
}

std::optional<std::size_t> PictureRecords::StepBack()
{
    return history_.Back();
}

std::optional<std::size_t> PictureRecords::StepForward()
{
    return history_.Forward();
}

void PictureRecords::Record(const PictureRecipe& picture)
{
    if (screensaverList_)
        screensaverList_->Add(Now(picture));
    else
        history_.Add(Now(picture));
    emit Changed();
}

void PictureRecords::RecordAgain(std::size_t historyIndex)
{
    history_.Show(historyIndex);
}

bool PictureRecords::IsKept(const PictureRecipe& picture) const
{
    return favourites_.Contains(picture);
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
    const bool kept = favourites_.Toggle(Now(picture));
    emit Changed();
    return kept;
}

void PictureRecords::ReloadKept()
{
    favourites_.Reload();
    emit Changed();
}

void PictureRecords::RecordInScreensaverList()
{
    screensaverList_.emplace(screensaverFile_, ScreensaverListBound);
}

void PictureRecords::ReloadScreensaverList()
{
    seenOnScreensaver_ = PictureHistory(screensaverFile_, ScreensaverListBound).Entries();
    emit Changed();
}

std::vector<history::RemovedEntry> PictureRecords::RemoveFromHistory(const std::vector<HistoryEntry>& entries)
{
    std::vector<history::RemovedEntry> removed = history_.Remove(entries);
    emit Changed();
    return removed;
}

void PictureRecords::RestoreToHistory(const std::vector<history::RemovedEntry>& entries)
{
    history_.Restore(entries);
    emit Changed();
}

void PictureRecords::ReloadAll()
{
    history_.Reload();
    favourites_.Reload();
    seenOnScreensaver_ = PictureHistory(screensaverFile_, ScreensaverListBound).Entries();
    emit Changed();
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
