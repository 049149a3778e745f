#pragma once

namespace controller {

// How pictures are shown, apart from what they are: the growth pace and the
// slideshow, chosen on the command line or in the context menu. They last
// as long as the window: every start of the program takes them from its
// command line afresh.
struct ViewingChoices
{
    // About how long a picture takes to grow; 0 draws it as fast as possible.
    int paceSeconds = 0;
    // Whether a finished picture is followed by a new one by itself, and how
    // long it stays on the screen first.
    bool slideshow = false;
    int slideshowSeconds = 10;
};

// The longest pace and slideshow pause the command line takes: an hour.
constexpr int LongestViewingSeconds = 3600;

// Drawn into another program's window, where nobody can change them: slow
// enough to watch each picture grow, a short look at the finished one.
constexpr ViewingChoices ScreensaverViewing{20, true, 10};

} // namespace controller
