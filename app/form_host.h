#pragma once

#include "drawing_run.h"

// What a drawing run gets from the main window. It reaches the window's
// components through Form1, whichever handler started the run.
class FormHost final : public DrawingHost
{
public:
    explicit FormHost(RandomSource& random) : random_(random) {}

    void ShowMainWindow() override;
    Surface& Canvas() override;
    void RepaintNow() override;
    RunOptions Options() override;
    RandomSource& Randomness() override { return random_; }

private:
    RandomSource& random_;
};
