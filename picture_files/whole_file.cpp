#include "picture_files/whole_file.h"

#include <QFile>

#include <stdexcept>

#include <sys/stat.h>

namespace picture_files {

void FailToWrite(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("cannot write '%1': %2").arg(fileName, reason).toStdString());
}

QString UnreplaceableKind(const QString& fileName)
{
    struct stat status{};
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(status.st_mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(status.st_mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

void OpenWholeFile(QSaveFile& file)
{
    const QString kind = UnreplaceableKind(file.fileName());
    if (!kind.isEmpty())
        FailToWrite(file.fileName(), QStringLiteral("it is %1, not a regular file").arg(kind));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        FailToWrite(file.fileName(), file.errorString());
}

bool WriteAll(QIODevice& device, QByteArrayView data)
{
    while (!data.isEmpty()) {
        const qint64 written = device.write(data.data(), data.size());
        if (written <= 0)
            return false;
        data = data.sliced(written);
    }
    return true;
}

void WriteToWholeFile(QSaveFile& file, QByteArrayView data)
{
    if (!WriteAll(file, data)) {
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
