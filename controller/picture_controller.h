#pragma once

#include "controller/picture_view.h"
#include "controller/replayable_random.h"
#include "controller/run_pace.h"
#include "controller/slideshow.h"
#include "controller/viewing_choices.h"
#include "generator/drawing_run.h"
#include "generator/frame_pool.h"
#include "generator/recording_random.h"
#include "history/favourites.h"
#include "history/picture_history.h"
#include "picture/picture.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace controller {

// The seed the program's random source drew its latest run from, when it
// draws from seeds at all.
using SeedOfLatestRun = std::function<std::optional<std::uint32_t>()>;

// Where the window keeps its pictures from one start to the next.
struct PictureFiles
{
    QString history;
    QString favourites;
    // The screensaver's pictures, which a night of it would otherwise push
    // the user's own out of the history with.
    QString screensaver;
};

// What picture the window shows or grows, with which options, and how: new
// pictures, pictures drawn again from the history, the favourites or a file,
// the growth pace, the slideshow, and the history every run is recorded in.
// The window shows what it says and routes its input here.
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
//   picture while this one grows: DrawNew then only notes the wish and
//   returns (the re-entry guard), and the loop throws RunAbandoned out of
//   DrawPicture at its next turn. The outer DrawNew catches it and starts the
//   picture asked for; nothing is recorded as shown for the abandoned run. A
//   closed window abandons the run the same way and starts no new one.
// - So at most one run is ever under way, and a picture that is shown is
//   always one that ran to its end.
//
// Options. A new picture takes the options the user ticked, read from the
// window at the start of its run. A picture drawn again takes its own, which
// the window is told to show; drawn again from the history, the user's own
// choice comes back for the next new picture unless the user changed it
// meanwhile. A picture opened from a file makes its options the choice.
class PictureController final : public QObject, private generator::DrawingHost
{
    Q_OBJECT

public:
    PictureController(PictureView& view, generator::RandomSource& random, SeedOfLatestRun seedOfLatestRun,
                      const PictureFiles& files);

    // Draws a new picture now. Asked while a paced run grows, it abandons
    // that run for a new one. A run that does not finish leaves no shown
    // picture.
    void DrawNew();

    // The options for new pictures, from now until the user changes them.
    void ChooseOptions(generator::RunOptions options);
    // The next run draws this picture again, with its options, which become
    // the choice for the pictures after it.
    void OpenNext(const picture::PictureRecipe& picture);
    // Draws this picture again now, as OpenNext says.
    void Open(const picture::PictureRecipe& picture);
    // A box the user ticks or clears while a picture drawn again from the
    // history is shown makes what the boxes show the choice for the next
    // new picture.
    void OptionsChangedByUser();

    // The finished picture on the screen, if there is one.
    const std::optional<picture::PictureRecipe>& Shown() const { return shown_; }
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

    // Every run is added to the history as it starts, before anything is
    // drawn. Each of these draws its picture at once, exactly as it was; at
    // either end of the history Back or Forward does nothing.
    const history::PictureHistory& History() const { return history_; }
    void Back();
    void Forward();
    void DrawEntry(std::size_t index);
    void DrawFavourite(std::size_t index);

    const history::Favourites& Kept() const { return favourites_; }
    // Keeps the finished picture on the screen, or lets it go when it is
    // kept already. Returns whether it is kept now.
    bool ToggleKeep();
    // Whether the finished picture on the screen is kept.
    bool ShownIsKept() const;
    // Takes in what other windows kept since.
    void ReloadKept() { favourites_.Reload(); }

    // How many of the screensaver's pictures its list keeps.
    static constexpr std::size_t ScreensaverListBound = 1000;
    // From now on every run goes into the screensaver's list instead of the
    // history, where Back and Forward never meet it.
    void RecordInScreensaverList();
    // The screensaver's pictures, oldest first, as they were when
    // ReloadScreensaverList last read them from its list.
    const std::vector<history::HistoryEntry>& SeenOnScreensaver() const { return seenOnScreensaver_; }
    void ReloadScreensaverList();
    // Draws one of them again now, as a new entry of the history.
    void DrawSeenOnScreensaver(std::size_t index);

signals:
    // The window's check boxes are to show these options.
    void OptionsToShow(generator::RunOptions options);
    // The slideshow's pause is over: the window draws a new picture.
    void NextPictureDue();

private:
    void ShowMainWindow() override;
    generator::Surface& Canvas() override;
    void RepaintNow() override;
    generator::RunOptions Options() override;
    generator::RandomSource& Randomness() override { return recording_; }

    void ReplayNext(const picture::PictureRecipe& picture);
    void PrepareRedraw();
    void DrawAgain(const picture::PictureRecipe& picture, std::optional<std::size_t> entry);
    generator::RunOptions ReadOptions();
    // What the run under way draws, once its seed is drawn; empty when it
    // draws from a source without seeds.
    std::optional<picture::PictureRecipe> StartedPicture() const;
    void Record(const picture::PictureRecipe& picture);
    void RecordShown();
    bool Abandoned() const;

    PictureView& view_;
    ReplayableRandom replayable_;
    generator::RecordingRandom recording_{replayable_};
    SeedOfLatestRun seedOfLatestRun_;
    std::optional<picture::PictureRecipe> replayed_;
    generator::RunOptions runOptions_;
    std::optional<picture::PictureRecipe> shown_;
    ViewingChoices viewing_;
    RunPace pace_;
    Slideshow slideshow_;
    history::PictureHistory history_;
    history::Favourites favourites_;
    QString screensaverFile_;
    std::optional<history::PictureHistory> screensaverList_;
    std::vector<history::HistoryEntry> seenOnScreensaver_;
    bool running_ = false;
    bool newPictureAsked_ = false;
    generator::PictureScale scale_;
    // The picture of the run under way, once its options are read.
    std::optional<picture::PictureRecipe> started_;
    // A new scale asks for the picture under way or on the screen again;
    // redrawing_ holds while that run goes, which records nothing.
    bool redrawAsked_ = false;
    bool redrawing_ = false;
    // Whether the picture replayed comes from the history or the
    // favourites, and from which entry of the history.
    bool fromHistory_ = false;
    std::optional<std::size_t> replayedEntry_;
    // The options as the user left them, while the window shows a
    // drawn-again picture's options instead.
    std::optional<generator::RunOptions> userChoice_;
    // Traces later frames of a run on the other cores while this thread
    // plots and repaints; kept from run to run.
    generator::FramePool frames_;
};

} // namespace controller
