/*
 * Opens, fills and commits a QSaveFile, in that order, and turns a failure at any step into an
 * exception worded by FailToWrite. The name and the target are checked before open, which creates
 * the temporary file.
 */
#include "picture_files/whole_file.h"

#include "file_system/file_kind.h"
#include "file_system/file_name.h"
#include "file_system/write_all.h"
#include "picture/message_text.h"

#include <stdexcept>

using file_system::NameRefusal;
using file_system::NotARegularFile;
using file_system::UnreplaceableNode;
using file_system::WriteAll;
using picture::Printable;

namespace picture_files {

void FailToWrite(const QString& fileName, const QString& reason)
{
    // Both arguments go in at once, so a %2 within the file name is not taken for a placeholder.
    throw std::runtime_error(QStringLiteral("cannot write '%1': %2").arg(Printable(fileName), reason).toStdString());
}

void OpenWholeFile(QSaveFile& file)
{
    if (const std::optional<QString> refusal = NameRefusal(file.fileName()))
        FailToWrite(file.fileName(), *refusal);
    if (const std::optional<mode_t> node = UnreplaceableNode(file.fileName()))
        FailToWrite(file.fileName(), NotARegularFile(*node));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        FailToWrite(file.fileName(), file.errorString());
}

void WriteToWholeFile(QSaveFile& file, QByteArrayView data)
{
    if (!WriteAll(file, data)) {
        // Read first, because cancelWriting sets an error of its own on the file.
        const QString reason = file.errorString();
        file.cancelWriting();
        FailToWrite(file.fileName(), reason);
    }
}

void CommitWholeFile(QSaveFile& file)
{
    if (!file.commit())
        FailToWrite(file.fileName(), file.errorString());
}

} // namespace picture_files
