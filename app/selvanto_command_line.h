#pragma once

#include "picture/picture.h"
#include "picture/usage_error.h"
#include "controller/viewing_choices.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the command line asks the first picture to be; neither means a new
// picture from the clock, as every later one.
struct FirstPicture
{
    // A new picture from this seed.
    std::optional<std::uint32_t> seed;
    // The check boxes for the first picture, with a seed or without.
    generator::RunOptions options;
    // The picture a PNG file written by the program keeps, drawn again.
    std::optional<picture::PictureRecipe> replay;
};

enum class WindowAction { Open, ShowHelp, ShowVersion };

struct WindowCommand
{
    WindowAction action = WindowAction::Open;
    FirstPicture first;
    controller::ViewingChoices viewing;
    // The X window of another program to draw into instead of a window of
    // our own, as a screensaver does.
    std::optional<std::uint32_t> windowId;
    // The Pictures window opens beside the main window.
    bool showPictures = false;
};

// Reads the window's arguments (the program name first). Needs no
// application object, so that --help, --version and a wrong command line
// are answered on a machine without a display. Qt's own options are not
// taken here; its environment variables (QT_QPA_PLATFORM, ...) are. Throws
// UsageError for a wrong command line or a file that keeps no picture.
// screensaverWindow is what XSCREENSAVER_WINDOW holds, the window a
// screensaver daemon hands its programs; --window-id overrules it.
WindowCommand ParseWindowCommandLine(const QStringList& arguments, const QString& screensaverWindow = {});

// The first picture the command line asks for; throws as above.
FirstPicture FirstPictureOf(const QStringList& arguments);

// The arguments that draw a seed's picture again in either program, which
// read them alike: the seed, then only the options that are on.
QStringList PictureArguments(std::uint32_t seed, generator::RunOptions options);

// The --help text.
QString WindowHelpText();

// The program file's name without its folder, cut at the first full stop,
// first letter upper case and the rest lower case.
QString ApplicationTitle(const QString& programFile);
