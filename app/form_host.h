#pragma once

#include "generator/drawing_run.h"
#include "picture/picture.h"
#include "generator/recording_random.h"
#include "app/replayable_random.h"
#include "app/run_listener.h"
#include "app/run_pace.h"

#include <cstdint>
#include <functional>
#include <optional>

// The seed the program's random source drew its latest run from, when it
// draws from seeds at all.
using SeedOfLatestRun = std::function<std::optional<std::uint32_t>()>;

// What a drawing run gets from the main window. It reaches the window's
// components through Form1, whichever handler started the run, and keeps
// what made the latest finished picture, so it can be saved or drawn again.
class FormHost final : public generator::DrawingHost
{
public:
    FormHost(generator::RandomSource& random, SeedOfLatestRun seedOfLatestRun);

    // Runs DrawPicture. A run that does not finish leaves no shown picture.
    // Asked while a paced run grows, it abandons that run for a new one.
    void Draw();

    // The next run draws this picture again instead of a new one; its
    // options come from the check boxes as always.
    void ReplayNext(const picture::PictureRecipe& recipe);

    // The finished picture on the screen, if there is one.
    const std::optional<picture::PictureRecipe>& Shown() const { return shown_; }

    // Tells the listener of every run from now on.
    void Listen(RunListener* listener) { listener_ = listener; }
    // Told when a run starts and when its picture is finished.
    std::function<void()> runStarted;
    std::function<void()> pictureFinished;

    void ShowMainWindow() override;
    generator::Surface& Canvas() override;
    void RepaintNow() override;
    generator::RunOptions Options() override;
    generator::RandomSource& Randomness() override { return recording_; }

private:
    // What the run under way draws, once its seed is drawn; empty when it
    // draws from a source without seeds.
    std::optional<picture::PictureRecipe> StartedPicture() const;
    void RecordShown();
    bool Abandoned() const;

    ReplayableRandom replayable_;
    generator::RecordingRandom recording_{replayable_};
    SeedOfLatestRun seedOfLatestRun_;
    std::optional<std::uint32_t> replayedSeed_;
    std::vector<int> replayedDraws_;
    RunListener* listener_ = nullptr;
    generator::RunOptions runOptions_;
    std::optional<picture::PictureRecipe> shown_;
    RunPace pace_;
    bool running_ = false;
    bool newPictureAsked_ = false;
    // Traces later frames of a run on the other cores while this thread
    // plots and repaints; kept from run to run.
    generator::FramePool frames_;
};
