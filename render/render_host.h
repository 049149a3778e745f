#pragma once

#include "drawing_run.h"

// Hosts a drawing run without a screen: the picture stays on the surface, and
// a repaint request is only counted.
class RenderHost final : public DrawingHost
{
public:
    RenderHost(Surface& canvas, RunOptions options, RandomSource& random)
        : canvas_(canvas), options_(options), random_(random)
    {
    }

    void ShowMainWindow() override {}
    Surface& Canvas() override { return canvas_; }
    void RepaintNow() override { ++repaints_; }
    RunOptions Options() override { return options_; }
    RandomSource& Randomness() override { return random_; }

    int Repaints() const { return repaints_; }

private:
    Surface& canvas_;
    RunOptions options_;
    RandomSource& random_;
    int repaints_ = 0;
};
