#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

QString DataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Every case starts with no history and no favourites, whichever ran before.
class FreshDataFolder final : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { QDir(DataFolder()).removeRecursively(); }
};

} // namespace

int main(int argc, char* argv[])
{
    // Widget tests never need a screen; the real window is tested under Xvfb.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Selvanto"));
    // The windows write their history and favourites in a data folder of
    // the test mode, one for each test process, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("selvanto-app-tests-%1").arg(QCoreApplication::applicationPid()));
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDataFolder);
    const int status = RUN_ALL_TESTS();
    QDir(DataFolder()).removeRecursively();
    return status;
}
