#include "app/form_host.h"

#include "app/tform1.h"
#include "app/timage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <utility>

using generator::DrawPicture;
using generator::RandomSource;
using generator::RepaintCount;
using generator::RunOptions;
using generator::Surface;
using picture::PictureRecipe;

namespace {

// Long enough for any window manager to map a window, short enough that a
// window which never comes on screen does not hold up the drawing for long.
constexpr int ExposureDeadlineMs = 2000;

// The first run is drawn before the event loop starts, and until the window
// system has exposed the window every repaint is thrown away. So wait for the
// exposure, handling only window-system and timer events: clicks and keys stay
// queued for after the run, and a close in the meantime ends the wait.
void WaitUntilExposed(const QWindow& window)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(ExposureDeadlineMs);
    while (window.isVisible() && !window.isExposed() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

FormHost::FormHost(RandomSource& random, SeedOfLatestRun seedOfLatestRun)
    : replayable_(random), seedOfLatestRun_(std::move(seedOfLatestRun)),
      frames_(QThread::idealThreadCount() - 1)
{
}

void FormHost::Draw()
{
    if (running_) {
        newPictureAsked_ = true;
        return;
    }
    const QScopedValueRollback running(running_, true);
    do {
        newPictureAsked_ = false;
        shown_.reset();
        if (runStarted)
            runStarted();
        try {
            DrawPicture(*this, frames_);
        } catch (const RunAbandoned&) {
            continue;
        }
        RecordShown();
        if (pictureFinished)
            pictureFinished();
    } while (newPictureAsked_ && Form1->isVisible());
}

void FormHost::RecordShown()
{
    PictureRecipe recipe;
    recipe.options = runOptions_;
    recipe.draws = recording_.Draws();
    if (replayable_.Replaying())
        recipe.seed = replayedSeed_;
    else if (seedOfLatestRun_)
        recipe.seed = seedOfLatestRun_();
    shown_ = std::move(recipe);
}

bool FormHost::Abandoned() const
{
    return newPictureAsked_ || !Form1->isVisible();
}

void FormHost::ReplayNext(const PictureRecipe& recipe)
{
    replayable_.ReplayNext(recipe.draws);
    replayedSeed_ = recipe.seed;
    replayedDraws_ = recipe.draws;
}

void FormHost::ShowMainWindow()
{
    if (Form1->isVisible())
        return;
    Form1->setVisible(true);
    WaitUntilExposed(*Form1->windowHandle());
}

Surface& FormHost::Canvas()
{
    return Form1->Image1->Canvas();
}

void FormHost::RepaintNow()
{
    pace_.AwaitNextRepaint(Form1->Viewing().paceSeconds, [this] { return Abandoned(); });
    Form1->Image1->Refresh();
}

RunOptions FormHost::Options()
{
    // A run reads its options once, at its start, right after drawing its
    // seed: the picture is fixed from here on.
    if (listener_)
        listener_->OptionsAboutToBeRead(replayable_.Replaying());
    runOptions_ = RunOptions{Form1->CheckBox1->isChecked(), Form1->CheckBox2->isChecked()};
    if (const std::optional<PictureRecipe> started = StartedPicture(); started && listener_)
        listener_->RunStarted(*started);
    // They tell how many repaints the pace spreads.
    pace_.Start(RepaintCount(runOptions_));
    return runOptions_;
}

std::optional<PictureRecipe> FormHost::StartedPicture() const
{
    PictureRecipe picture;
    picture.options = runOptions_;
    if (replayable_.Replaying()) {
        picture.seed = replayedSeed_;
        picture.draws = replayedDraws_;
    } else if (seedOfLatestRun_) {
        picture.seed = seedOfLatestRun_();
    } else {
        return std::nullopt;
    }
    return picture;
}
