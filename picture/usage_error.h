#pragma once

#include <QString>

#include <stdexcept>

namespace picture {

// Input a program refuses: the message names the option and says what it
// takes. Each program's main() prints it as "<program>: <message>" on one
// line and ends with exit status 2, having drawn and written nothing.
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString Message() const { return QString::fromStdString(what()); }
};

} // namespace picture
