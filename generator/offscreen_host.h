#pragma once

#include "generator/drawing_run.h"

#include <functional>
#include <utility>

namespace generator {

// A host with no window: the picture stays in memory, and a repaint request
// is counted and shown to whoever watches the run. Each run starts on the
// same surface, which it wipes first.
class OffscreenHost final : public DrawingHost
{
public:
    using RepaintWatcher = std::function<void(const Surface&)>;

    OffscreenHost(RandomSource& random, RunOptions options, RepaintWatcher watcher = {})
        : random_(random), options_(options), watcher_(std::move(watcher)), surface_(options.scale)
    {
    }

    void ShowMainWindow() override {}
    Surface& Canvas() override { return surface_; }
    void RepaintNow() override
    {
        ++repaints_;
        if (watcher_)
            watcher_(surface_);
    }
    RunOptions Options() override { return options_; }
    RandomSource& Randomness() override { return random_; }

    const Surface& Picture() const { return surface_; }
    // Hands the picture of a host that is done over without copying its
    // 1.7 MB, or 110 MB at the largest scale.
    Surface TakePicture() && { return std::move(surface_); }
    int Repaints() const { return repaints_; }

private:
    RandomSource& random_;
    RunOptions options_;
    RepaintWatcher watcher_;
    Surface surface_;
    int repaints_ = 0;
};

} // namespace generator
