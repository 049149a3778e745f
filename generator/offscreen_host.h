#pragma once

#include "drawing_run.h"

// A host with no window: the picture stays in memory and repaints are only
// counted. Each run starts on the same surface, which it wipes first.
class OffscreenHost final : public DrawingHost
{
public:
    OffscreenHost(RandomSource& random, RunOptions options) : random_(random), options_(options) {}

    void ShowMainWindow() override {}
    Surface& Canvas() override { return surface_; }
    void RepaintNow() override { ++repaints_; }
    RunOptions Options() override { return options_; }
    RandomSource& Randomness() override { return random_; }

    const Surface& Picture() const { return surface_; }
    int Repaints() const { return repaints_; }

private:
    RandomSource& random_;
    RunOptions options_;
    Surface surface_;
    int repaints_ = 0;
};
