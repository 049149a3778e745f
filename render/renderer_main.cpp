#include "render/renderer_main.h"

#include "generator/utc_clock.h"
#include "history/data_folder.h"
#include "picture/usage_error.h"
#include "picture_files/animation_export.h"
#include "render/batch_render.h"
#include "render/fine_seeds.h"
#include "render/interrupt_signals.h"
#include "render/output_files.h"
#include "render/selvanto_render_command_line.h"
#include "render/terminal_progress.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include <unistd.h>

using picture::PictureRecipe;
using picture::UsageError;
using picture_files::AnimationFormatOf;
using picture_files::AnimationRequest;
using picture_files::ExportAnimation;
using picture_files::ExportCancelled;

namespace render {

namespace {

constexpr int Status(ExitStatus status)
{
    return static_cast<int>(status);
}

void PrintLine(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", qUtf8Printable(text));
}

[[noreturn]] void FailToWriteParams()
{
    throw std::runtime_error(std::string("cannot write the parameters to standard output: ") + std::strerror(errno));
}

// A line lost on a full disk or a closed pipe fails the run: a script that
// reads the parameters must not take a short list for the whole one.
void WriteParamsLine(const QByteArray& line)
{
    const auto size = static_cast<std::size_t>(line.size());
    if (std::fwrite(line.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0)
        FailToWriteParams();
}

void FinishParams()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        FailToWriteParams();
}

// Ctrl+C or SIGTERM stopped the animation before it was written.
struct Interrupted
{
    int signal;
    QString fileName;
};

void ExportOneAnimation(const RenderRequest& request, std::uint32_t index, const InterruptSignals& interrupts)
{
    const PictureRecipe picture = PictureOf(request, index);
    const QString fileName = OutputFileName(request.animationPattern, PictureName(request, index));
    const AnimationRequest animation{picture, *AnimationFormatOf(fileName), request.framesPerSecond};
    try {
        TerminalProgress bar(stderr, QStringLiteral("writing ") + fileName, QStringLiteral("frames"));
        ExportAnimation(animation, fileName, [&bar](int done, int total) { bar.Show(done, total); },
                        interrupts.Raised());
    } catch (const ExportCancelled&) {
        throw Interrupted{interrupts.Signal(), fileName};
    }
}

void ExportRequestedAnimations(const RenderRequest& request)
{
    // From the first frame on, Ctrl+C leaves nothing behind of the animation
    // under way; those finished before it stay.
    const InterruptSignals interrupts;
    for (std::uint32_t index = 0; index < AnimationCount(request); ++index)
        ExportOneAnimation(request, index, interrupts);
}

// Puts the first fine pictures from the first seed on in place of the run
// of seeds, and says how many dull ones it passed over.
void ChooseFinePictures(RenderRequest& request)
{
    FineSeeds fine = FindFineSeeds(*request.firstSeed, request.count, request.options, request.threads);
    request.seeds = std::move(fine.seeds);
    PrintLine(stderr, QStringLiteral("selvanto-render: skipped %1 dull %2")
                          .arg(fine.skipped)
                          .arg(fine.skipped == 1 ? QStringLiteral("picture") : QStringLiteral("pictures")));
}

void RenderRequestedPictures(const RenderRequest& request)
{
    if (request.count == 1) {
        RenderBatch(request, WriteParamsLine, nullptr);
        return;
    }
    TerminalProgress bar(stderr, QStringLiteral("rendering"), QStringLiteral("pictures"));
    bar.Show(0, static_cast<int>(request.count));
    RenderBatch(request, WriteParamsLine, [&bar, &request](std::uint32_t done) {
        bar.Show(static_cast<int>(done), static_cast<int>(request.count));
    });
}

// Every output name is checked before the first picture is drawn, which
// for a million pictures takes seconds: a caller off a terminal, who sees
// no progress bar, is told what the quiet start is.
void SayWhenCheckingManyNames(const RenderRequest& request)
{
    constexpr std::uint32_t ManyNames = 10000;
    if (request.count >= ManyNames && !request.outputPattern.isEmpty())
        PrintLine(stderr, QStringLiteral("selvanto-render: checking the %1 output names before drawing").arg(request.count));
}

void Render(RenderRequest request)
{
    TakeTheClocksSeed(request, generator::UtcMillisecondOfDay());
    if (request.skipDull)
        ChooseFinePictures(request);
    CheckPictureOutput(request, isatty(STDOUT_FILENO));
    SayWhenCheckingManyNames(request);
    CheckOutputs(request);
    // First, so that stopping it leaves no file of this run at all.
    if (!request.animationPattern.isEmpty())
        ExportRequestedAnimations(request);
    if (!request.outputPattern.isEmpty() || request.printParams)
        RenderRequestedPictures(request);
    if (request.printParams)
        FinishParams();
}

} // namespace

int RendererMain(const QStringList& arguments)
{
    history::ShareTheWindowsDataFolder();
    QCoreApplication::setApplicationVersion(QStringLiteral(SELVANTO_VERSION));
    try {
        const Command command = ParseCommandLine(arguments);
        if (command.action == CommandAction::ShowHelp)
            std::fputs(qUtf8Printable(HelpText()), stdout);
        else if (command.action == CommandAction::ShowVersion)
            PrintLine(stdout, QStringLiteral("selvanto-render " SELVANTO_VERSION));
        else
            Render(command.request);
        return Status(ExitStatus::Rendered);
    } catch (const UsageError& error) {
        PrintLine(stderr, QStringLiteral("selvanto-render: ") + error.Message());
        return Status(ExitStatus::BadInput);
    } catch (const Interrupted& interrupted) {
        PrintLine(stderr, QStringLiteral("selvanto-render: stopped by a signal; '%1' was not written").arg(interrupted.fileName));
        return Status(ExitStatus::StoppedBySignal) + interrupted.signal;
    } catch (const std::exception& error) {
        PrintLine(stderr, QStringLiteral("selvanto-render: ") + QString::fromStdString(error.what()));
        return Status(ExitStatus::NotWritten);
    }
}

} // namespace render
