#pragma once

#include <QString>

#include <cstddef>

namespace history {

// Both programs take the window's name, so that QStandardPaths gives them the
// same data folder: the window writes the history and the favourites there,
// and the renderer reads the favourites. Call after the application object
// is made.
void ShareTheWindowsDataFolder();

// In the user's data folder (~/.local/share/selvanto on Linux).
QString HistoryFileName();
QString FavouritesFileName();
// The pictures the screensaver showed, kept apart from the history.
QString ScreensaverFileName();
// How many of them the list keeps.
inline constexpr std::size_t ScreensaverListBound = 1000;

} // namespace history
