#include "app/window_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString DataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Every case starts as on a first run: no settings, no history and no
// favourites, whichever ran before.
class FreshStart final : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        ForgetWindowSettings();
        QDir(DataFolder()).removeRecursively();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // The settings live in a folder of this process's own, never among the
    // user's nor shared with the test processes running beside it.
    const QTemporaryDir configuration;
    if (!configuration.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    // Widget tests never need a screen; the real window is tested under Xvfb.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Selvanto"));
    // The windows write their history and favourites in a data folder of
    // the test mode, one for each test process, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("selvanto-app-tests-%1").arg(QCoreApplication::applicationPid()));
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    const int status = RUN_ALL_TESTS();
    QDir(DataFolder()).removeRecursively();
    return status;
}
