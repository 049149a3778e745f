#pragma once

#include <stdexcept>
#include <string>

namespace atlas {

// Bad input on the command line or in an atlas folder that the user can
// correct: reported in one line, exit status 2.
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace atlas
