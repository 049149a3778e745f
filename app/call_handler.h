#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace app {

// Runs one of the window's handlers. An exception escaping it is shown in a
// message box over the window, titled with the application title, and the
// program goes on.
void CallHandler(QWidget* window, const std::function<void()>& handler);

// The message box CallHandler shows, for failures that come another way.
void ShowFailure(QWidget* window, const QString& message);

} // namespace app
