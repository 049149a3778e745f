#pragma once

#include <QByteArrayView>
#include <QIODevice>

namespace file_system {

// Both write every byte, going on after a short write: the next write then
// fails with the reason itself ("No space left on device"), where the short
// write alone carries none.

// False with errno set; a write that takes nothing sets ENOSPC.
bool WriteAll(int descriptor, QByteArrayView bytes);

// False with the device's errorString() giving the system's reason.
bool WriteAll(QIODevice& device, QByteArrayView bytes);

} // namespace file_system
