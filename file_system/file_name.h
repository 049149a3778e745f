#pragma once

#include <QString>

#include <optional>

namespace file_system {

// Why a name cannot be used, or nothing. Qt keeps a name as text, and the
// bytes of a name that are not UTF-8 come back from the text as U+FFFD,
// whose own bytes name another file: writing it would replace that file,
// reading it would read the wrong one. Such names are refused, and with them
// the replacement character itself, which no name typed in UTF-8 holds.
std::optional<QString> NameRefusal(const QString& fileName);

// What NameRefusal accepts, for the messages that name it.
QString AcceptedNames();

} // namespace file_system
