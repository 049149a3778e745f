#include "render/interrupt_signals.h"
#include "tests/support/renderer_process.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using render::InterruptSignals;

namespace {

using Handler = void (*)(int);

Handler CurrentHandler(int signal)
{
    struct sigaction action{};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

void SetHandler(int signal, Handler handler)
{
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void CallersHandler(int) {}

// The caller's handling of both signals as the test found it, given back
// whatever the test does.
class SignalHandlingKept
{
public:
    SignalHandlingKept()
    {
        sigaction(SIGINT, nullptr, &interrupt_);
        sigaction(SIGTERM, nullptr, &terminate_);
    }
    ~SignalHandlingKept()
    {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGTERM, &terminate_, nullptr);
    }

private:
    struct sigaction interrupt_{};
    struct sigaction terminate_{};
};

TEST(InterruptSignals, KeepsAnIgnoredSignalIgnoredAndGivesTheCallersHandlersBack)
{
    const SignalHandlingKept kept;
    SetHandler(SIGINT, SIG_IGN);
    SetHandler(SIGTERM, CallersHandler);
    {
        const InterruptSignals interrupts;
        EXPECT_EQ(CurrentHandler(SIGINT), SIG_IGN);
        EXPECT_NE(CurrentHandler(SIGTERM), CallersHandler);
        std::raise(SIGTERM);
        EXPECT_TRUE(interrupts.Raised());
        EXPECT_EQ(interrupts.Signal(), SIGTERM);
    }
    EXPECT_EQ(CurrentHandler(SIGINT), SIG_IGN);
    EXPECT_EQ(CurrentHandler(SIGTERM), CallersHandler);
}

// A script that runs the renderer in the background, ignoring Ctrl+C, does
// not want the renderer to die of the Ctrl+C meant for the script. SIGTERM
// is caught once the export has begun; the SIGINT sent then goes unheeded.
TEST(InterruptSignals, RendererStartedWithCtrlCIgnoredFinishesItsAnimation)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.setChildProcessModifier([] { ::signal(SIGINT, SIG_IGN); });
    process.start(QStringLiteral(SELVANTO_RENDER_PROGRAM),
                  {QStringLiteral("--seed"), QStringLiteral("1000"), QStringLiteral("--intensify"), QStringLiteral("--animate"),
                   QStringLiteral("growth.gif")});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesSignal(process.processId(), SIGTERM); }, 60'000)) << "the export never started";
    EXPECT_FALSE(CatchesSignal(process.processId(), SIGINT));

    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGINT), 0);
    ASSERT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_EQ(FolderEntries(scratch.path()), QStringList{QStringLiteral("growth.gif")});
}

} // namespace
