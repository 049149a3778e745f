/*
 * Joins fixed file names to Qt's application data location, which follows the organization and
 * application names, so ShareTheWindowsDataFolder has to run before a path is asked for.
 */
#include "history/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace history {

namespace {

QString InDataFolder(const QString& name)
{
    // Worked out again on each call, never cached.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name);
}

} // namespace

void ShareTheWindowsDataFolder()
{
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("selvanto"));
}

QString HistoryFileName()
{
    return InDataFolder(QStringLiteral("history"));
}

QString FavouritesFileName()
{
    return InDataFolder(QStringLiteral("favourites"));
}

QString ScreensaverFileName()
{
    return InDataFolder(QStringLiteral("screensaver"));
}

} // namespace history
