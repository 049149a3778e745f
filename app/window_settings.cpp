/*
 * Reads, writes and clears the window's settings, in an INI file while that file can be used and
 * in a map in memory once it has been refused. The three public operations lock the one shared
 * Settings, ask OpenFile for the file, and turn to the map when they get none. The mutex is held
 * throughout, so threads of this process cannot meet in the check or in the map.
 */
#include "app/window_settings.h"

#include "file_system/file_kind.h"

#include <QDir>
#include <QLockFile>
#include <QSettings>
#include <QVariantMap>

#include <cstdio>
#include <memory>
#include <mutex>

using file_system::KindOf;
using file_system::UnreplaceableNode;

namespace {

// These names are the keys in the stored file, so renaming one loses the value saved under it.
QString Key(WindowSetting setting)
{
    switch (setting) {
    case WindowSetting::FirstStartHintShown:
        return QStringLiteral("firstStartHintShown");
    case WindowSetting::FillTheWindow:
        return QStringLiteral("fillTheWindow");
    case WindowSetting::SaveFolder:
        return QStringLiteral("saveFolder");
    case WindowSetting::SkipDullPictures:
        return QStringLiteral("skipDullPictures");
    case WindowSetting::SkipDullPicturesForClicks:
        return QStringLiteral("skipDullPicturesForClicks");
    }
    return {};
}

// A Selvanto holds the lock for a read or a write of a few lines; one that
// holds it longer has stopped, and QSettings would wait for it for half a
// minute.
constexpr int LockWaitMs = 200;

struct Settings
{
    std::mutex guard;
    // Set once the file cannot be used; the settings live here from then on.
    std::optional<QVariantMap> inMemory;
};

Settings& TheSettings()
{
    static Settings settings;
    return settings;
}

void KeepInMemory(Settings& settings, const QString& reason)
{
    std::fprintf(stderr, "selvanto: cannot use the settings file '%s': %s; settings are kept for this run only\n",
                 qUtf8Printable(WindowSettingsFileName()), qUtf8Printable(reason));
    // The map starts empty: nothing is carried over from the file, so a read gives the caller's
    // default until something is written.
    settings.inMemory.emplace();
}

// Why the file cannot be used now, or nothing.
std::optional<QString> FileRefusal()
{
    const QString fileName = WindowSettingsFileName();
    const QString lockName = fileName + QStringLiteral(".lock");
    for (const QString& name : {fileName, lockName}) {
        if (const std::optional<mode_t> node = UnreplaceableNode(name))
            return QStringLiteral("'%1' is %2, not a regular file").arg(name, KindOf(*node));
    }
    // This trial lock is let go on return, before QSettings takes its own. Only a lock held by
    // someone else is a refusal; other errors, such as a missing permission, leave the file to
    // QSettings.
    QLockFile lock(lockName);
    if (!lock.tryLock(LockWaitMs) && lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("another program holds its lock '%1'").arg(lockName);
    return std::nullopt;
}

// The file, or nothing when the settings are kept in memory.
std::unique_ptr<QSettings> OpenFile(Settings& settings)
{
    // Once inMemory is set, the file is not tried again, so the message is not printed at each
    // access. Null is returned only with inMemory set, which lets callers dereference it.
    if (!settings.inMemory) {
        if (const std::optional<QString> refusal = FileRefusal())
            KeepInMemory(settings, *refusal);
    }
    if (settings.inMemory)
        return nullptr;
    return std::make_unique<QSettings>(WindowSettingsFileName(), QSettings::IniFormat);
}

} // namespace

QString WindowSettingsFileName()
{
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset or relative XDG_CONFIG_HOME falls back to ~/.config.
    if (!QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/selvanto/selvanto.conf");
}

QVariant ReadWindowSetting(WindowSetting setting, const QVariant& unset)
{
    Settings& settings = TheSettings();
    const std::lock_guard lock(settings.guard);
    if (const std::unique_ptr<QSettings> file = OpenFile(settings))
        return file->value(Key(setting), unset);
    return settings.inMemory->value(Key(setting), unset);
}

void WriteWindowSetting(WindowSetting setting, const QVariant& value)
{
    Settings& settings = TheSettings();
    const std::lock_guard lock(settings.guard);
    // The QSettings object lives to the end of this statement and writes the value out as it is
    // destroyed, still under the guard.
    if (const std::unique_ptr<QSettings> file = OpenFile(settings))
        file->setValue(Key(setting), value);
    else
        settings.inMemory->insert(Key(setting), value);
}

void ForgetWindowSettings()
{
    Settings& settings = TheSettings();
    const std::lock_guard lock(settings.guard);
    // Dropping the map first makes OpenFile test the file again, so a run that had gone over to
    // memory can return to the file. If it is refused again, a new empty map takes its place.
    settings.inMemory.reset();
    if (const std::unique_ptr<QSettings> file = OpenFile(settings))
        file->clear();
}
