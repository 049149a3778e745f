#pragma once

#include <functional>

// Runs one of the window's handlers. An exception escaping it is shown in a
// message box titled with the application title, and the program goes on.
void CallHandler(const std::function<void()>& handler);
