#pragma once

#include "controller/picture_controller.h"
#include "controller/picture_records.h"
#include "controller/picture_view.h"
#include "generator/seeded_random.h"

#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The window as the controller sees it: a surface, a count of repaints and
// two check boxes, which show what the controller says as the window's do.
class FakeView final : public controller::PictureView
{
public:
    void ShowMainWindow() override { open = true; }
    bool WindowOpen() const override { return open; }
    generator::Surface& Canvas(generator::PictureScale scale) override
    {
        if (surface.Scale() != scale)
            surface.Resize(scale);
        return surface;
    }
    void RepaintNow() override;
    generator::RunOptions TickedOptions() const override { return boxes; }

    bool open = false;
    generator::Surface surface;
    int repaints = 0;
    // Called at every repaint, that is in the middle of a run.
    std::function<void()> onRepaint;
    // The check boxes.
    generator::RunOptions boxes;
};

// The data folder of one test: the history, the favourites and the
// screensaver's list.
class PictureFolder
{
public:
    PictureFolder();
    controller::PictureFiles Files() const;
    // The seeds in the history file, oldest first.
    std::vector<std::uint32_t> HistorySeeds() const;
    // The seeds in the screensaver's list, oldest first.
    std::vector<std::uint32_t> ScreensaverSeeds() const;

private:
    QTemporaryDir folder_;
};

// A controller over a fake window, drawing the seeds First, First + 1, ...
// one per new picture.
class ControlledPictures
{
public:
    static constexpr std::uint32_t First = 1000;

    explicit ControlledPictures(const PictureFolder& folder, std::uint32_t firstSeed = First);

    // A new picture, as a click draws it.
    void DrawNew();
    // The seed of the finished picture on the screen.
    std::optional<std::uint32_t> ShownSeed() const;

    FakeView view;
    generator::SeededRandom random;
    controller::PictureRecords records;
    controller::PictureController pictures;

private:
    std::uint32_t next_;
};

// A picture by its seed alone.
picture::PictureRecipe SeedPicture(std::uint32_t seed, generator::RunOptions options = {});
