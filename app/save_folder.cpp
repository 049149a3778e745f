#include "save_folder.h"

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
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void RememberSaveFolder(const QString& savedFile)
{
    WindowSettings()->setValue(SaveFolderKey, QFileInfo(savedFile).absolutePath());
}
