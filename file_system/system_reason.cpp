/*
 * Turns errno or a given error number into strerror's text, decoded from the local encoding.
 */
#include "file_system/system_reason.h"

#include <cerrno>
#include <cstring>

namespace file_system {

QString SystemReason()
{
    return SystemReason(errno);
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace file_system
