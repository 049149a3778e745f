#include "app/close_on_signals.h"
#include "history/data_folder.h"
#include "app/interface_language.h"
#include "app/missing_display.h"
#include "app/screensaver_window.h"
#include "app/selvanto_command_line.h"
#include "generator/seeded_random.h"
#include "app/tform1.h"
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
using history::ShareTheWindowsDataFolder;
using picture::UsageError;

int main(int argc, char* argv[])
{
    // Read before QApplication, which wants a display: --help, --version and
    // a wrong command line are answered on a machine that has none.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    WindowCommand command;
    try {
        command = ParseWindowCommandLine(arguments, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "selvanto: %s\n", error.what());
        return 2;
    }
    if (command.action == WindowAction::ShowHelp) {
        std::fputs(qUtf8Printable(WindowHelpText()), stdout);
        return 0;
    }
    if (command.action == WindowAction::ShowVersion) {
        std::puts("selvanto " SELVANTO_VERSION);
        return 0;
    }

    std::optional<QApplication> application;
    {
        const ExplainMissingDisplay explain;
        application.emplace(argc, argv);
    }
    ShareTheWindowsDataFolder();
    UseLanguage(QLocale::system());
    QApplication::setApplicationDisplayName(ApplicationTitle(QApplication::applicationFilePath()));
    QApplication::setDesktopFileName(QStringLiteral("org.selvanto.Selvanto"));
    QIcon icon;
    for (QDirIterator sizes(QStringLiteral(":/icons/hicolor"), {QStringLiteral("selvanto.png")}, QDir::Files,
             QDirIterator::Subdirectories);
         sizes.hasNext();)
        icon.addFile(sizes.next());
    QApplication::setWindowIcon(icon);
    SeededRandom random(command.first.seed);

    TForm1 form(random, [&random] { return std::optional(random.Seed()); });
    controller::PictureController& pictures = form.Controller();
    if (command.first.replay)
        pictures.OpenNext(*command.first.replay);
    else
        pictures.ChooseOptions(command.first.options);
    pictures.SetViewing(command.viewing);
    std::optional<ScreensaverWindow> screensaver;
    std::optional<CloseOnSignals> closeOnSignals;
    if (command.windowId) {
        try {
            screensaver.emplace(form, *command.windowId);
        } catch (const UsageError& error) {
            std::fprintf(stderr, "selvanto: %s\n", error.what());
            return 2;
        }
        form.ShowPictureOnly();
        form.Records().RecordInScreensaverList();
        closeOnSignals.emplace(form);
    } else {
        form.OfferFirstStartHint();
    }
    form.AfterConstruction();
    // A close that came while the first run waited for the window to appear
    // has ended the program already.
    return form.isVisible() ? QApplication::exec() : 0;
}
