#pragma once

#include <QString>

#include <functional>

// Runs one of the window's handlers. An exception escaping it is shown in a
// message box titled with the application title, and the program goes on.
void CallHandler(const std::function<void()>& handler);

// The message box CallHandler shows, for failures that come another way.
void ShowFailure(const QString& message);
