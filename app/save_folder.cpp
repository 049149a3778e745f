#include "app/save_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SaveFolderKey = QStringLiteral("saveFolder");

} // namespace

std::unique_ptr<QSettings> WindowSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("selvanto"),
                                       QStringLiteral("selvanto"));
}

QString SaveFolder()
{
    const QString remembered = WindowSettings()->value(SaveFolderKey).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    // A dialog offered a folder that is not there opens in the working
    // folder, which for a program started from a menu means nothing.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void RememberSaveFolder(const QString& savedFile)
{
    WindowSettings()->setValue(SaveFolderKey, QFileInfo(savedFile).absolutePath());
}
