#pragma once

namespace controller {

// The three lists of pictures the program keeps.
enum class PictureList
{
    History,
    Kept,
    Screensaver,
};

} // namespace controller
