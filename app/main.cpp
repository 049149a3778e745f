#include "app/close_on_signals.h"
#include "app/interface_language.h"
#include "app/missing_display.h"
#include "app/screensaver_window.h"
#include "app/selvanto_command_line.h"
#include "app/gallery_commands.h"
#include "app/tform1.h"
#include "generator/seeded_random.h"
#include "history/data_folder.h"
#include "picture/usage_error.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

#include <cstdio>
#include <optional>

using app::CloseOnSignals;
using app::ExplainMissingDisplay;
using app::ScreensaverWindow;
using app::UseLanguage;
using generator::SeededRandom;
using picture::UsageError;

namespace {

// Every start-up the program refuses ends with this status, after one line.
constexpr int Refused = 2;

// Read before QApplication, which wants a display: --help, --version and a
// wrong command line, a picture file that holds no picture among them, are
// answered on a machine that has none, and before any window opens on one
// that has. Empty when the window is to open.
std::optional<int> AnswerWithoutAWindow(int argc, char* argv[], WindowCommand& command)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    try {
        command = ParseWindowCommandLine(arguments, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "selvanto: %s\n", error.what());
        return Refused;
    }
    if (command.action == WindowAction::ShowHelp) {
        std::fputs(qUtf8Printable(WindowHelpText()), stdout);
        return 0;
    }
    if (command.action == WindowAction::ShowVersion) {
        std::puts("selvanto " SELVANTO_VERSION);
        return 0;
    }
    return std::nullopt;
}

// The names, language and icon the desktop shows the program by.
void PresentTheApplication()
{
    history::ShareTheWindowsDataFolder();
    UseLanguage(QLocale::system());
    QApplication::setApplicationDisplayName(ApplicationTitle(QApplication::applicationFilePath()));
    QApplication::setDesktopFileName(QStringLiteral("org.selvanto.Selvanto"));
    QIcon icon;
    for (QDirIterator sizes(QStringLiteral(":/icons/hicolor"), {QStringLiteral("selvanto.png")}, QDir::Files,
             QDirIterator::Subdirectories);
         sizes.hasNext();)
        icon.addFile(sizes.next());
    QApplication::setWindowIcon(icon);
}

void ChooseTheFirstPicture(controller::PictureController& pictures, const WindowCommand& command)
{
    if (command.first.replay)
        pictures.OpenNext(*command.first.replay);
    else
        pictures.ChooseOptions(command.first.options);
    pictures.SetViewing(command.viewing);
}

// Drawing into another program's window, as a screensaver does: only the
// picture, and the signals a screensaver daemon stops its programs with
// close it. Another window system than X11 is refused in one line.
struct InAnotherWindow
{
    InAnotherWindow(TForm1& form, std::uint32_t windowId) : screensaver(form, windowId)
    {
        form.ShowPictureOnly();
        form.Records().RecordInScreensaverList();
        closeOnSignals.emplace(form);
    }

    ScreensaverWindow screensaver;
    std::optional<CloseOnSignals> closeOnSignals;
};

} // namespace

int main(int argc, char* argv[])
{
    WindowCommand command;
    if (const std::optional<int> answered = AnswerWithoutAWindow(argc, argv, command))
        return *answered;

    std::optional<QApplication> application;
    {
        const ExplainMissingDisplay explain;
        application.emplace(argc, argv);
    }
    PresentTheApplication();

    SeededRandom random(command.first.seed);
    TForm1 form(random, [&random] { return std::optional(random.Seed()); });
    ChooseTheFirstPicture(form.Controller(), command);
    std::optional<InAnotherWindow> another;
    if (!command.windowId) {
        form.OfferFirstStartHint();
    } else {
        try {
            another.emplace(form, *command.windowId);
        } catch (const UsageError& error) {
            std::fprintf(stderr, "selvanto: %s\n", error.what());
            return Refused;
        }
    }
    form.AfterConstruction();
    if (command.showPictures && form.isVisible())
        form.Gallery()->ShowGallery(controller::PictureList::History);
    // A close that came while the first run waited for the window to appear
    // has ended the program already.
    return form.isVisible() ? QApplication::exec() : 0;
}
