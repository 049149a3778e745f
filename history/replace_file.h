#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace history {

// Gives a file new content at once: the content goes to a new file beside
// it, which is synced and only then renamed over the old one. Whatever
// fails, a full disk above all, the old file stays exactly as it was and
// the system's error number is returned; nothing on success. A symbolic
// link keeps pointing where it did, and its target gets the content.
std::optional<int> ReplaceFile(const QString& fileName, QByteArrayView content);

} // namespace history
