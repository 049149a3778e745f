/*
 * Refuses file names that contain U+FFFD and builds the message from the same wording that
 * describes the accepted names.
 */
#include "file_system/file_name.h"

namespace file_system {

std::optional<QString> NameRefusal(const QString& fileName)
{
    if (!fileName.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return QStringLiteral("its name is not UTF-8, and ") + AcceptedNames();
}

QString AcceptedNames()
{
    return QStringLiteral("only names in UTF-8 are read and written");
}

} // namespace file_system
