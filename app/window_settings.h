#pragma once

#include <QString>
#include <QVariant>

// The window's settings, every one of them, kept in
// $XDG_CONFIG_HOME/selvanto/selvanto.conf (~/.config/... by default).
enum class WindowSetting {
    FirstStartHintShown,
    FillTheWindow,
    SaveFolder,
    SkipDullPictures,
    SkipDullPicturesForClicks,
};

// Nothing in the file ever blocks the window or is replaced: a settings
// file, or its link's target, that is not a regular file, a lock file that
// is not one, or a lock another program holds past a moment, is named once
// on standard error, and from then on the settings of this run are kept in
// memory only, the file left alone.
QVariant ReadWindowSetting(WindowSetting setting, const QVariant& unset = {});
void WriteWindowSetting(WindowSetting setting, const QVariant& value);

// Every setting back to its default, in the file and in memory.
void ForgetWindowSettings();

QString WindowSettingsFileName();
