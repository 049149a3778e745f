#include "app/save_folder.h"

#include "app/window_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString SaveFolder()
{
    const QString remembered = ReadWindowSetting(WindowSetting::SaveFolder).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    // A dialog offered a folder that is not there opens in the working
    // folder, which for a program started from a menu means nothing.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void RememberSaveFolder(const QString& savedFile)
{
    WriteWindowSetting(WindowSetting::SaveFolder, QFileInfo(savedFile).absolutePath());
}
