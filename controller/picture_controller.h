#pragma once

#include "controller/fine_picture_finder.h"
#include "controller/picture_records.h"
#include "controller/picture_view.h"
#include "controller/replayable_random.h"
#include "controller/run_pace.h"
#include "controller/slideshow.h"
#include "controller/viewing_choices.h"
#include "generator/drawing_run.h"
#include "generator/frame_pool.h"
#include "generator/recording_random.h"
#include "picture/picture.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace controller {

// The seed the program's random source drew its latest run from, when it
// draws from seeds at all.
using SeedOfLatestRun = std::function<std::optional<std::uint32_t>()>;

// What picture the window shows or grows, with which options, and how: new
// pictures, pictures drawn again from the records or a file, the growth
// pace and the slideshow. Every run is recorded in the PictureRecords it is
// given, which the menus share. The window shows what it says and routes its
// input here.
//
// How a run meets the event loop. A picture is drawn by DrawPicture on the
// GUI thread, from start to end within one handler: the window's first
// picture while the window is still being created, before the event loop
// has started, and every other one from a click, a key, a menu command or
// the slideshow's timer. Only the tracing of later frames' orbits goes to
// other cores (FramePool); every pixel and every repaint is this thread's.
//
// - As fast as possible (pace 0) a run handles no event at all: input waits
//   in the queue and is handled in order once the run has ended, each click
//   on the picture then starting a further run.
// - At a pace, RunPace::AwaitNextRepaint runs a nested event loop before each
//   repaint until the repaint is due, so the window stays responsive while a
//   picture grows slowly. A handler called from that loop may ask for a new
//   picture or a new scale while this one grows: DrawNew or DrawAtScale then
//   only moves the state to AbandoningForNew or AbandoningForRedraw and
//   returns (the re-entry guard), and the loop throws RunAbandoned out of
//   DrawPicture at its next turn. The outer call catches it and starts the
//   run asked for; nothing is recorded as finished for the abandoned run. A
//   closed window abandons the run the same way and starts no new one.
// - So at most one run is ever under way, and a finished picture is always
//   one that ran to its end.
//
// Options. A new picture takes the options the user ticked, read from the
// window at the start of its run. A picture drawn again takes its own, which
// the window is told to show; drawn again from the records, the user's own
// choice comes back for the next new picture unless the user changed it
// meanwhile. A picture opened from a file makes its options the choice.
class PictureController final : public QObject, private generator::DrawingHost
{
    Q_OBJECT

public:
    PictureController(PictureView& view, PictureRecords& records, generator::RandomSource& random,
                      SeedOfLatestRun seedOfLatestRun);

    // Draws a new picture now. Asked while a paced run grows, it abandons
    // that run for a new one. A run that does not finish leaves no finished
    // picture.
    void DrawNew();
    // A new picture the user asked for, by a click, Enter or F5: as DrawNew,
    // or, when dull pictures are skipped for the user's pictures too, the
    // first fine one from the clock's seed on, once it is found.
    void DrawNewForUser();

    // Whether the slideshow (and so the screensaver) passes over dull
    // pictures: each next picture is then looked for off the screen, and
    // only a fine one is shown, or the last of FinePictureFinder::MaxTries
    // candidates. Skipped candidates are drawn nowhere and recorded nowhere.
    // forUser does the same for DrawNewForUser.
    void SkipDull(bool forSlideshow, bool forUser);
    bool SkipsDull() const { return skipDull_; }
    bool SkipsDullForUser() const { return skipDullForUser_; }

    // The options for new pictures, from now until the user changes them.
    void ChooseOptions(generator::RunOptions options);
    // The next run draws this picture again, with its options, which become
    // the choice for the pictures after it.
    void OpenNext(const picture::PictureRecipe& picture);
    // Draws this picture again now, as OpenNext says.
    void Open(const picture::PictureRecipe& picture);
    // A box the user ticks or clears while a picture drawn again from the
    // records is on the screen makes what the boxes show the choice for the
    // next new picture.
    void OptionsChangedByUser();

    // The picture on the screen once its run has ended, with every draw it
    // made; empty while a run goes and after a run that failed.
    const std::optional<picture::PictureRecipe>& Finished() const { return finished_; }
    // The picture on the screen, finished or still growing: a run's picture
    // is known from the moment it has read its options, long before it ends.
    std::optional<picture::PictureRecipe> OnScreen() const;

    // The scale the window draws at: 1 in a window of its own size, the
    // largest that fits the screen in full screen. A change draws the
    // picture on the screen again at once at the new scale, the same picture
    // with the same options, and adds nothing to the history; a picture
    // growing at a pace starts again at the new scale.
    void DrawAtScale(generator::PictureScale scale);
    generator::PictureScale Scale() const { return scale_; }

    // The pace and the slideshow follow a change at once, also the pace of a
    // picture growing now.
    const ViewingChoices& Viewing() const { return viewing_; }
    void SetViewing(const ViewingChoices& viewing);

    // Each of these draws a picture of the records again at once, exactly as
    // it was, and records it as a new picture unless it is the history's own
    // entry; at either end of the history Back or Forward does nothing, as
    // does an index past its list.
    void Back();
    void Forward();
    void DrawEntry(std::size_t index);
    void DrawFavourite(std::size_t index);
    void DrawSeenOnScreensaver(std::size_t index);

    // Keeps the finished picture, or lets it go when it is kept already.
    // Returns whether it is kept now.
    bool ToggleKeep();
    // Whether the finished picture is kept.
    bool FinishedIsKept() const;

signals:
    // The window's check boxes are to show these options.
    void OptionsToShow(generator::RunOptions options);
    // The slideshow's pause is over: the window draws a new picture.
    void NextPictureDue();

private:
    // What the controller is doing. Every run starts from Idle and ends in
    // it; a wish for another run while one grows moves it to one of the
    // Abandoning states, which the run leaves at its next repaint.
    enum class RunState
    {
        Idle,
        // A run of a new picture or of one drawn again, which is recorded.
        Drawing,
        // The picture under way or on the screen drawn again at a new
        // scale, which records nothing.
        Redrawing,
        AbandoningForRedraw,
        // A new picture wins over a new scale asked for in the same run.
        AbandoningForNew,
    };

    // A picture the next run draws again instead of a new one.
    struct Replay
    {
        picture::PictureRecipe picture;
        // From the records, whose pictures lend their options to the one
        // run; else from a file, whose options become the choice.
        bool fromRecords = false;
        // Drawn from this entry of the history, which is not added again.
        std::optional<std::size_t> historyEntry;
    };

    void ShowMainWindow() override;
    generator::Surface& Canvas() override;
    void RepaintNow() override;
    generator::RunOptions Options() override;
    generator::RandomSource& Randomness() override { return recording_; }

    void Run(RunState first);
    void SlideshowDue();
    void LookForFinePicture(bool forSlideshow);
    void FinePictureFound(std::uint32_t seed);
    RunState NextRun() const;
    void PrepareRedraw();
    void ReplayNext(const picture::PictureRecipe& picture);
    void DrawAgain(const picture::PictureRecipe& picture, std::optional<std::size_t> historyEntry);
    generator::RunOptions ReadOptions();
    // What the run under way draws, once its seed is drawn; empty when it
    // draws from a source without seeds.
    std::optional<picture::PictureRecipe> StartedPicture() const;
    void RecordStarted(const picture::PictureRecipe& picture);
    void NoteFinished();
    bool Abandoned() const;

    PictureView& view_;
    PictureRecords& records_;
    generator::RandomSource& fresh_;
    ReplayableRandom replayable_;
    generator::RecordingRandom recording_{replayable_};
    SeedOfLatestRun seedOfLatestRun_;
    RunState state_ = RunState::Idle;
    std::optional<Replay> replay_;
    generator::RunOptions runOptions_;
    // The picture of the run under way, once its options are read; after
    // the run, the one a new scale draws again.
    std::optional<picture::PictureRecipe> growing_;
    std::optional<picture::PictureRecipe> finished_;
    generator::PictureScale scale_;
    ViewingChoices viewing_;
    RunPace pace_;
    Slideshow slideshow_;
    // The options as the user left them, while the window shows a
    // drawn-again picture's options instead.
    std::optional<generator::RunOptions> userChoice_;
    // Traces later frames of a run on the other cores while this thread
    // plots and repaints; kept from run to run.
    generator::FramePool frames_;
    FinePictureFinder finder_;
    bool skipDull_ = true;
    bool skipDullForUser_ = false;
    // Whether the picture looked for is the slideshow's next.
    bool searchForSlideshow_ = false;
};

} // namespace controller
