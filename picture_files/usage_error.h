#pragma once

#include <QString>

#include <stdexcept>

// Input the renderer refuses: the message names the option and says what it
// takes. Such runs end with exit status 2 and write nothing.
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString Message() const { return QString::fromStdString(what()); }
};
