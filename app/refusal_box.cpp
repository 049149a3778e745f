/*
 * Builds an application object just long enough to show one translated message box.
 */
#include "app/refusal_box.h"

#include "app/interface_language.h"
#include "app/missing_display.h"
#include "app/selvanto_command_line.h"

#include <QApplication>
#include <QMessageBox>

#include <optional>

void ShowRefusalOnTheDesktop(int& argc, char** argv, const QString& message)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    std::optional<QApplication> application;
    {
        // A display that is named but does not answer ends the process here with status 2, without
        // a second line on standard error.
        const ExplainMissingDisplay quietly(ExplainMissingDisplay::Saying::Nothing);
        application.emplace(argc, argv);
    }
    UseLanguage(QLocale::system());
    QMessageBox::critical(nullptr, ApplicationTitle(QApplication::applicationFilePath()), message);
}
