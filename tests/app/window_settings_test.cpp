#include "app/window_settings.h"
#include "tests/support/case_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray Encoded(const QString& fileName)
{
    return QFile::encodeName(fileName);
}

// A node of the test's own that is not a regular file: a character device
// where the system lets the test make one, a FIFO otherwise. Never a device
// of the system.
mode_t MakeNode(const QString& fileName)
{
    if (::mknod(Encoded(fileName).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0)
        return S_IFCHR;
    EXPECT_EQ(::mkfifo(Encoded(fileName).constData(), 0600), 0);
    return S_IFIFO;
}

mode_t NodeKind(const QString& fileName)
{
    struct stat status = {};
    return ::lstat(Encoded(fileName).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// What stands in the settings' way, made in the settings folder or in a
// scratch folder beside it; returns the node to check afterwards and keeps
// what must live as long as the case in `held`.
struct BlockedCase
{
    const char* name;
    std::function<QString(const QString& settingsFile, const QString& scratch, std::shared_ptr<void>& held)> block;
};

class BlockedSettings : public testing::TestWithParam<BlockedCase>
{
protected:
    void SetUp() override
    {
        QDir().mkpath(QFileInfo(WindowSettingsFileName()).path());
        QFile::remove(WindowSettingsFileName());
    }
    void TearDown() override
    {
        held_.reset();
        QFile::remove(WindowSettingsFileName());
        QFile::remove(WindowSettingsFileName() + QStringLiteral(".lock"));
        ForgetWindowSettings();
    }

    QTemporaryDir scratch_;
    std::shared_ptr<void> held_;
};

// The window runs on with its settings in memory and says so once; the
// node is still what it was.
TEST_P(BlockedSettings, AreKeptInMemoryAndTheNodeIsLeftAlone)
{
    const QString node = GetParam().block(WindowSettingsFileName(), scratch_.path(), held_);
    const mode_t kind = NodeKind(node);
    testing::internal::CaptureStderr();
    WriteWindowSetting(WindowSetting::FillTheWindow, true);
    WriteWindowSetting(WindowSetting::SaveFolder, QStringLiteral("/somewhere"));
    EXPECT_TRUE(ReadWindowSetting(WindowSetting::FillTheWindow).toBool());
    EXPECT_EQ(ReadWindowSetting(WindowSetting::SaveFolder).toString(), QStringLiteral("/somewhere"));
    EXPECT_FALSE(ReadWindowSetting(WindowSetting::FirstStartHintShown).toBool());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(WindowSettingsFileName().toStdString()), std::string::npos) << said;
    EXPECT_EQ(NodeKind(node), kind);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSettings, BlockedSettings,
    testing::Values(
        BlockedCase{"FileIsAFifo",
                    [](const QString& file, const QString&, std::shared_ptr<void>&) {
                        EXPECT_EQ(::mkfifo(Encoded(file).constData(), 0600), 0);
                        return file;
                    }},
        BlockedCase{"FileLinksToADevice",
                    [](const QString& file, const QString& scratch, std::shared_ptr<void>&) {
                        const QString node = scratch + QStringLiteral("/node");
                        MakeNode(node);
                        EXPECT_EQ(::symlink(Encoded(node).constData(), Encoded(file).constData()), 0);
                        return node;
                    }},
        BlockedCase{"LockIsAFifo",
                    [](const QString& file, const QString&, std::shared_ptr<void>&) {
                        const QString lock = file + QStringLiteral(".lock");
                        EXPECT_EQ(::mkfifo(Encoded(lock).constData(), 0600), 0);
                        return lock;
                    }},
        BlockedCase{"LockHeldByAnotherSelvanto",
                    [](const QString& file, const QString&, std::shared_ptr<void>& held) {
                        auto lock = std::make_shared<QLockFile>(file + QStringLiteral(".lock"));
                        EXPECT_TRUE(lock->tryLock(0));
                        held = lock;
                        return file + QStringLiteral(".lock");
                    }}),
    CaseName());

TEST(WindowSettings, AreKeptInTheFileForTheNextRun)
{
    WriteWindowSetting(WindowSetting::SaveFolder, QStringLiteral("/pictures"));
    QFile file(WindowSettingsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("saveFolder=/pictures"));
    EXPECT_EQ(ReadWindowSetting(WindowSetting::SaveFolder).toString(), QStringLiteral("/pictures"));
}

} // namespace
