#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace history {

struct ReplaceError
{
    // The system's error number, for telling a folder that refuses apart.
    int number = 0;
    QString reason;
};

// Gives a file new content at once: the content goes to a new file beside
// it, which is synced and only then renamed over the old one. Whatever
// fails, a full disk above all, the old file stays exactly as it was and
// the error is returned; nothing on success. A symbolic link keeps pointing
// where it did, and its target gets the content. A target that is there and
// not a regular file is refused untouched: the rename would replace the
// node, a device of the whole system if the link leads to one.
std::optional<ReplaceError> ReplaceFile(const QString& fileName, QByteArrayView content);

// Removes the new files a rewrite of fileName left beside its target when
// its process was killed before the rename, those whose process is gone.
// Meant for a holder of the folder's lock, under which no rewrite is under
// way.
void RemoveStaleCopies(const QString& fileName);

} // namespace history
