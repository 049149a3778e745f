#include "controller/picture_controller.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <QThread>

#include <utility>

using generator::DrawPicture;
using generator::PictureScale;
using generator::RandomSource;
using generator::RepaintCount;
using generator::RunOptions;
using generator::Surface;
using history::HistoryEntry;
using history::PictureHistory;
using history::WithDraws;
using picture::PictureRecipe;

namespace controller {

namespace {

// The check boxes show a picture's options, not the scale it was saved at.
RunOptions OptionsForTheBoxes(RunOptions options)
{
    return RunOptions{options.extraFormula, options.intensify};
}

} // namespace

PictureController::PictureController(PictureView& view, RandomSource& random, SeedOfLatestRun seedOfLatestRun,
                                     const PictureFiles& files)
    : view_(view), replayable_(random), seedOfLatestRun_(std::move(seedOfLatestRun)), history_(files.history),
      favourites_(files.favourites), screensaverFile_(files.screensaver), frames_(QThread::idealThreadCount() - 1)
{
    connect(&slideshow_, &Slideshow::NextPictureDue, this, &PictureController::NextPictureDue);
}

void PictureController::DrawNew()
{
    if (running_) {
        newPictureAsked_ = true;
        return;
    }
    const QScopedValueRollback running(running_, true);
    do {
        PrepareRedraw();
        newPictureAsked_ = false;
        shown_.reset();
        slideshow_.PictureStarted();
        try {
            DrawPicture(*this, frames_);
        } catch (const RunAbandoned&) {
            continue;
        }
        RecordShown();
        slideshow_.PictureFinished();
    } while ((newPictureAsked_ || redrawAsked_) && view_.WindowOpen());
    redrawing_ = false;
}

std::optional<PictureRecipe> PictureController::OnScreen() const
{
    if (shown_ || !running_)
        return shown_;
    return started_;
}

void PictureController::DrawAtScale(PictureScale scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    if (running_) {
        redrawAsked_ = true;
        return;
    }
    if (!shown_)
        return;
    started_ = shown_;
    redrawAsked_ = true;
    DrawNew();
}

// A redraw asked for replays the picture it is for; a new picture asked for
// meanwhile wins over it.
void PictureController::PrepareRedraw()
{
    redrawing_ = redrawAsked_ && !newPictureAsked_ && started_;
    redrawAsked_ = false;
    if (!redrawing_)
        return;
    const PictureRecipe picture = WithDraws(*started_);
    replayable_.ReplayNext(picture.draws);
    replayed_ = picture;
}

void PictureController::ChooseOptions(RunOptions options)
{
    emit OptionsToShow(options);
}

void PictureController::OpenNext(const PictureRecipe& picture)
{
    ReplayNext(picture);
}

void PictureController::Open(const PictureRecipe& picture)
{
    ReplayNext(picture);
    DrawNew();
}

void PictureController::OptionsChangedByUser()
{
    userChoice_.reset();
}

void PictureController::SetViewing(const ViewingChoices& viewing)
{
    viewing_ = viewing;
    slideshow_.Choose(viewing.slideshow, viewing.slideshowSeconds);
}

void PictureController::Back()
{
    if (const std::optional<std::size_t> index = history_.Back())
        DrawAgain(history_.Entries()[*index].picture, index);
}

void PictureController::Forward()
{
    if (const std::optional<std::size_t> index = history_.Forward())
        DrawAgain(history_.Entries()[*index].picture, index);
}

void PictureController::DrawEntry(std::size_t index)
{
    if (index < history_.Entries().size())
        DrawAgain(history_.Entries()[index].picture, index);
}

void PictureController::DrawFavourite(std::size_t index)
{
    if (index < favourites_.Entries().size())
        DrawAgain(favourites_.Entries()[index].picture, std::nullopt);
}

void PictureController::RecordInScreensaverList()
{
    screensaverList_.emplace(screensaverFile_, ScreensaverListBound);
}

void PictureController::ReloadScreensaverList()
{
    seenOnScreensaver_ = PictureHistory(screensaverFile_, ScreensaverListBound).Entries();
}

void PictureController::DrawSeenOnScreensaver(std::size_t index)
{
    if (index < seenOnScreensaver_.size())
        DrawAgain(seenOnScreensaver_[index].picture, std::nullopt);
}

bool PictureController::ToggleKeep()
{
    if (!shown_)
        return false;
    return favourites_.Toggle(HistoryEntry{*shown_, QDateTime::currentSecsSinceEpoch()});
}

bool PictureController::ShownIsKept() const
{
    return shown_ && favourites_.Contains(*shown_);
}

void PictureController::ShowMainWindow()
{
    view_.ShowWindow();
}

Surface& PictureController::Canvas()
{
    return view_.Canvas(scale_);
}

void PictureController::RepaintNow()
{
    pace_.AwaitNextRepaint(viewing_.paceSeconds, [this] { return Abandoned(); });
    view_.RepaintNow();
}

// A run reads its options once, at its start, right after drawing its seed:
// the picture is fixed from here on.
RunOptions PictureController::Options()
{
    runOptions_ = ReadOptions();
    // The window draws at its own scale, whatever scale a picture drawn
    // again was saved at.
    runOptions_.scale = scale_;
    started_ = StartedPicture();
    if (started_ && !redrawing_)
        Record(*started_);
    // They tell how many repaints the pace spreads.
    pace_.Start(RepaintCount(runOptions_));
    return runOptions_;
}

RunOptions PictureController::ReadOptions()
{
    if (redrawing_)
        return replayed_->options;
    const bool replay = replayable_.Replaying();
    if (!(replay && fromHistory_)) {
        // A new picture takes the user's choice back; a picture opened from
        // a file has made its options the choice.
        if (userChoice_ && !replay)
            emit OptionsToShow(*userChoice_);
        userChoice_.reset();
    }
    return replay ? replayed_->options : view_.ChosenOptions();
}

std::optional<PictureRecipe> PictureController::StartedPicture() const
{
    PictureRecipe picture;
    picture.options = runOptions_;
    if (replayable_.Replaying()) {
        picture.seed = replayed_->seed;
        picture.draws = replayed_->draws;
    } else if (seedOfLatestRun_) {
        picture.seed = seedOfLatestRun_();
    } else {
        return std::nullopt;
    }
    return picture;
}

void PictureController::Record(const PictureRecipe& picture)
{
    if (screensaverList_)
        screensaverList_->Add(HistoryEntry{picture, QDateTime::currentSecsSinceEpoch()});
    else if (replayable_.Replaying() && fromHistory_ && replayedEntry_)
        history_.Show(*replayedEntry_);
    else
        history_.Add(HistoryEntry{picture, QDateTime::currentSecsSinceEpoch()});
}

// The picture the run started, with every draw it made, also where no seed
// names it.
void PictureController::RecordShown()
{
    PictureRecipe recipe = started_.value_or(PictureRecipe{});
    recipe.options = runOptions_;
    recipe.draws = recording_.Draws();
    shown_ = std::move(recipe);
}

bool PictureController::Abandoned() const
{
    return newPictureAsked_ || redrawAsked_ || !view_.WindowOpen();
}

void PictureController::ReplayNext(const PictureRecipe& picture)
{
    emit OptionsToShow(OptionsForTheBoxes(picture.options));
    replayable_.ReplayNext(picture.draws);
    replayed_ = picture;
    fromHistory_ = false;
    replayedEntry_.reset();
}

// Asked while a paced run grows, the picture is drawn by the run that
// follows the abandoned one, which still knows it for the history's own.
void PictureController::DrawAgain(const PictureRecipe& picture, std::optional<std::size_t> entry)
{
    if (!userChoice_)
        userChoice_ = view_.ChosenOptions();
    ReplayNext(WithDraws(picture));
    fromHistory_ = true;
    replayedEntry_ = entry;
    DrawNew();
}

} // namespace controller
