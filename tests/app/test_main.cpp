#include "save_folder.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every test starts with no settings, as on a first run.
class FreshSettings final : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { WindowSettings()->clear(); }
};

} // namespace

int main(int argc, char* argv[])
{
    // The settings live in a folder of their own, never among the user's.
    const QTemporaryDir configuration;
    if (!configuration.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    // Widget tests never need a screen; the real window is tested under Xvfb.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Selvanto"));
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return RUN_ALL_TESTS();
}
