#pragma once

#include <QString>

namespace file_system {

// The last system call's reason, in the system's words.
QString SystemReason();

// The reason for an error number, in the system's words.
QString SystemReason(int error);

} // namespace file_system
