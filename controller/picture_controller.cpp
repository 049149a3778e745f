#include "controller/picture_controller.h"

#include <QScopeGuard>
#include <QThread>

#include <utility>

using generator::DrawPicture;
using generator::PictureScale;
using generator::RandomSource;
using generator::RepaintCount;
using generator::RunOptions;
using generator::Surface;
using history::HistoryEntry;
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

PictureController::PictureController(PictureView& view, PictureRecords& records, RandomSource& random,
                                     SeedOfLatestRun seedOfLatestRun)
    : view_(view), records_(records), fresh_(random), replayable_(random), seedOfLatestRun_(std::move(seedOfLatestRun)),
      frames_(QThread::idealThreadCount() - 1), finder_(QThread::idealThreadCount())
{
    connect(&slideshow_, &Slideshow::NextPictureDue, this, &PictureController::SlideshowDue);
    connect(&finder_, &FinePictureFinder::Found, this, &PictureController::FinePictureFound);
}

void PictureController::DrawNew()
{
    if (state_ != RunState::Idle) {
        state_ = RunState::AbandoningForNew;
        return;
    }
    Run(RunState::Drawing);
}

void PictureController::DrawNewForUser()
{
    if (skipDullForUser_ && state_ == RunState::Idle)
        LookForFinePicture(false);
    else
        DrawNew();
}

void PictureController::SkipDull(bool forSlideshow, bool forUser)
{
    skipDull_ = forSlideshow;
    skipDullForUser_ = forUser;
}

void PictureController::SlideshowDue()
{
    if (skipDull_)
        LookForFinePicture(true);
    else
        emit NextPictureDue();
}

// The candidates start at the seed the next new picture would take, with
// the options it would take; a source without seeds gives no candidates,
// and its picture is drawn as it comes.
void PictureController::LookForFinePicture(bool forSlideshow)
{
    fresh_.Reseed();
    const std::optional<std::uint32_t> first = seedOfLatestRun_ ? seedOfLatestRun_() : std::nullopt;
    if (!first) {
        if (forSlideshow)
            emit NextPictureDue();
        else
            DrawNew();
        return;
    }
    searchForSlideshow_ = forSlideshow;
    finder_.Find(*first, userChoice_.value_or(view_.TickedOptions()));
}

// The slideshow's next picture is drawn as the window draws it, through
// NextPictureDue; the user's is drawn at once.
void PictureController::FinePictureFound(std::uint32_t seed)
{
    replayable_.SeedNext(seed);
    if (searchForSlideshow_)
        emit NextPictureDue();
    else
        DrawNew();
}

void PictureController::DrawAtScale(PictureScale scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    if (state_ == RunState::Drawing || state_ == RunState::Redrawing) {
        state_ = RunState::AbandoningForRedraw;
        return;
    }
    if (state_ != RunState::Idle || !finished_)
        return;
    growing_ = finished_;
    Run(RunState::Redrawing);
}

// Runs until no further run is asked for. A run that fails leaves the
// controller idle, with no wish of its own pending.
void PictureController::Run(RunState first)
{
    const auto idle = qScopeGuard([this] { state_ = RunState::Idle; });
    for (state_ = first; state_ != RunState::Idle; state_ = NextRun()) {
        if (state_ == RunState::Redrawing)
            PrepareRedraw();
        finished_.reset();
        slideshow_.PictureStarted();
        finder_.Cancel();
        try {
            DrawPicture(*this, frames_);
        } catch (const RunAbandoned&) {
            continue;
        }
        NoteFinished();
        slideshow_.PictureFinished();
    }
}

// A redraw needs the picture it is for, which a run from a source without
// seeds never names: a new picture is drawn then.
PictureController::RunState PictureController::NextRun() const
{
    if (!view_.WindowOpen())
        return RunState::Idle;
    switch (state_) {
    case RunState::AbandoningForNew:
        return RunState::Drawing;
    case RunState::AbandoningForRedraw:
        return growing_ ? RunState::Redrawing : RunState::Drawing;
    default:
        return RunState::Idle;
    }
}

std::optional<PictureRecipe> PictureController::OnScreen() const
{
    if (finished_ || state_ == RunState::Idle)
        return finished_;
    return growing_;
}

void PictureController::PrepareRedraw()
{
    const PictureRecipe picture = WithDraws(*growing_);
    replayable_.ReplayNext(picture.draws);
    replay_ = Replay{picture, replay_ && replay_->fromRecords, std::nullopt};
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
    if (!viewing.slideshow && searchForSlideshow_)
        finder_.Cancel();
}

void PictureController::Back()
{
    if (const std::optional<std::size_t> index = records_.StepBack())
        DrawAgain(records_.History()[*index].picture, index);
}

void PictureController::Forward()
{
    if (const std::optional<std::size_t> index = records_.StepForward())
        DrawAgain(records_.History()[*index].picture, index);
}

void PictureController::DrawEntry(std::size_t index)
{
    if (index < records_.History().size())
        DrawAgain(records_.History()[index].picture, index);
}

void PictureController::DrawFavourite(std::size_t index)
{
    if (index < records_.Kept().size())
        DrawAgain(records_.Kept()[index].picture, std::nullopt);
}

void PictureController::DrawSeenOnScreensaver(std::size_t index)
{
    if (index < records_.SeenOnScreensaver().size())
        DrawAgain(records_.SeenOnScreensaver()[index].picture, std::nullopt);
}

bool PictureController::ToggleKeep()
{
    if (!finished_)
        return false;
    return records_.IsKept(*finished_) ? records_.LetGo(*finished_) : records_.Keep(*finished_);
}

bool PictureController::FinishedIsKept() const
{
    return finished_ && records_.IsKept(*finished_);
}

void PictureController::ShowMainWindow()
{
    view_.ShowMainWindow();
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
    growing_ = StartedPicture();
    if (growing_ && state_ != RunState::Redrawing)
        RecordStarted(*growing_);
    // They tell how many repaints the pace spreads.
    pace_.Start(RepaintCount(runOptions_));
    return runOptions_;
}

RunOptions PictureController::ReadOptions()
{
    if (state_ == RunState::Redrawing)
        return replay_->picture.options;
    const bool replay = replayable_.Replaying();
    if (!(replay && replay_->fromRecords)) {
        // A new picture takes the user's choice back; a picture opened from
        // a file has made its options the choice.
        if (userChoice_ && !replay)
            emit OptionsToShow(*userChoice_);
        userChoice_.reset();
    }
    return replay ? replay_->picture.options : view_.TickedOptions();
}

std::optional<PictureRecipe> PictureController::StartedPicture() const
{
    PictureRecipe picture;
    picture.options = runOptions_;
    if (replayable_.Replaying()) {
        picture.seed = replay_->picture.seed;
        picture.draws = replay_->picture.draws;
    } else if (replayable_.ChosenSeed()) {
        picture.seed = replayable_.ChosenSeed();
    } else if (seedOfLatestRun_) {
        picture.seed = seedOfLatestRun_();
    } else {
        return std::nullopt;
    }
    return picture;
}

// Every run is recorded as it starts, before anything is drawn.
void PictureController::RecordStarted(const PictureRecipe& picture)
{
    if (replayable_.Replaying() && replay_->historyEntry)
        records_.RecordAgain(*replay_->historyEntry);
    else
        records_.Record(picture);
}

// The picture the run started, with every draw it made, also where no seed
// names it.
void PictureController::NoteFinished()
{
    PictureRecipe recipe = growing_.value_or(PictureRecipe{});
    recipe.options = runOptions_;
    recipe.draws = recording_.Draws();
    finished_ = std::move(recipe);
}

bool PictureController::Abandoned() const
{
    return state_ == RunState::AbandoningForNew || state_ == RunState::AbandoningForRedraw || !view_.WindowOpen();
}

void PictureController::ReplayNext(const PictureRecipe& picture)
{
    emit OptionsToShow(OptionsForTheBoxes(picture.options));
    replayable_.ReplayNext(picture.draws);
    replay_ = Replay{picture, false, std::nullopt};
}

// Asked while a paced run grows, the picture is drawn by the run that
// follows the abandoned one, which still knows it for the history's own.
void PictureController::DrawAgain(const PictureRecipe& picture, std::optional<std::size_t> historyEntry)
{
    if (!userChoice_)
        userChoice_ = view_.TickedOptions();
    ReplayNext(WithDraws(picture));
    replay_->fromRecords = true;
    replay_->historyEntry = historyEntry;
    DrawNew();
}

} // namespace controller
