#pragma once

#include "picture/picture.h"

// Told of each drawing run of the window as it starts.
class RunListener
{
public:
    virtual ~RunListener() = default;

    // The run is about to read its options from the check boxes. A replay
    // draws a given picture again, which ticked them already.
    virtual void OptionsAboutToBeRead(bool replay) = 0;

    // The run's picture is fixed, its seed drawn from the clock or its draws
    // given, and nothing of it is drawn yet.
    virtual void RunStarted(const picture::PictureRecipe& picture) = 0;
};
