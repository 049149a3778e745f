#pragma once

#include <QString>

#include <optional>

namespace file_system {

// Why the file cannot be read, or nothing when it can or is simply not
// there yet: the folder it would be in is not a folder (a file, a FIFO, a
// link to nothing or a loop of links), or the file is not a regular one.
// Never opens anything that could block.
std::optional<QString> ReadRefusal(const QString& fileName);

} // namespace file_system
