#pragma once

#include "render/render_request.h"

#include <QString>
#include <QStringList>

namespace render {

enum class CommandAction { Render, ShowHelp, ShowVersion };

struct Command
{
    CommandAction action = CommandAction::Render;
    RenderRequest request;
};

// Reads the renderer's arguments (the program name first) into a checked
// request. Throws UsageError on anything it cannot render as asked.
Command ParseCommandLine(const QStringList& arguments);

// The --help text.
QString HelpText();

} // namespace render
