#include "picture_files/animation_export.h"
#include "render/batch_render.h"
#include "history/data_folder.h"
#include "render/selvanto_render_command_line.h"
#include "render/interrupt_signals.h"
#include "render/output_files.h"
#include "render/terminal_progress.h"
#include "picture/usage_error.h"
#include "generator/utc_clock.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

#include <unistd.h>

using generator::UtcMillisecondOfDay;
using history::ShareTheWindowsDataFolder;
using picture::PictureRecipe;
using picture::UsageError;
using picture_files::AnimationFormatOf;
using picture_files::AnimationRequest;
using picture_files::ExportAnimation;
using picture_files::ExportCancelled;
using render::AnimationCount;
using render::CheckOutputs;
using render::CheckPictureOutput;
using render::Command;
using render::CommandAction;
using render::HelpText;
using render::InterruptSignals;
using render::OutputFileName;
using render::ParseCommandLine;
using render::PictureName;
using render::PictureOf;
using render::RenderBatch;
using render::RenderRequest;
using render::TerminalProgress;

namespace {

void PrintLine(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", qUtf8Printable(text));
}

void WriteParamsLine(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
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

} // namespace

// A QCoreApplication is enough: QImage and its PNG writer need no display,
// so pictures can be rendered on machines that have none.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    ShareTheWindowsDataFolder();
    QCoreApplication::setApplicationVersion(QStringLiteral(SELVANTO_VERSION));

    try {
        const Command command = ParseCommandLine(QCoreApplication::arguments());
        if (command.action == CommandAction::ShowHelp) {
            std::fputs(qUtf8Printable(HelpText()), stdout);
            return 0;
        }
        if (command.action == CommandAction::ShowVersion) {
            PrintLine(stdout, QStringLiteral("selvanto-render " SELVANTO_VERSION));
            return 0;
        }
        RenderRequest request = command.request;
        if (!request.draws && !request.firstSeed && request.favourites.empty())
            request.firstSeed = UtcMillisecondOfDay();
        CheckPictureOutput(request, isatty(STDOUT_FILENO));
        CheckOutputs(request);
        // First, so that stopping it leaves no file of this run at all.
        if (!request.animationPattern.isEmpty())
            ExportRequestedAnimations(request);
        if (!request.outputPattern.isEmpty() || request.printParams)
            RenderRequestedPictures(request);
        return 0;
    } catch (const UsageError& error) {
        PrintLine(stderr, QStringLiteral("selvanto-render: ") + error.Message());
        return 2;
    } catch (const Interrupted& interrupted) {
        PrintLine(stderr, QStringLiteral("selvanto-render: stopped by a signal; '%1' was not written").arg(interrupted.fileName));
        return 128 + interrupted.signal;
    } catch (const std::exception& error) {
        PrintLine(stderr, QStringLiteral("selvanto-render: ") + QString::fromStdString(error.what()));
        return 1;
    }
}
