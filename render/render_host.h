#pragma once

#include "drawing_run.h"

#include <functional>
#include <utility>

// Hosts a drawing run without a screen: the picture stays on the surface, and
// a repaint request is counted and shown to whoever watches the run.
class RenderHost final : public DrawingHost
{
public:
    using RepaintWatcher = std::function<void(const Surface&)>;

    RenderHost(Surface& canvas, RunOptions options, RandomSource& random, RepaintWatcher watcher = {})
        : canvas_(canvas), options_(options), random_(random), watcher_(std::move(watcher))
    {
    }

    void ShowMainWindow() override {}
    Surface& Canvas() override { return canvas_; }
    void RepaintNow() override
    {
        ++repaints_;
        if (watcher_)
            watcher_(canvas_);
    }
    RunOptions Options() override { return options_; }
    RandomSource& Randomness() override { return random_; }

    int Repaints() const { return repaints_; }

private:
    Surface& canvas_;
    RunOptions options_;
    RandomSource& random_;
    RepaintWatcher watcher_;
    int repaints_ = 0;
};
