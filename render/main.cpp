#include "batch_render.h"
#include "command_line.h"
#include "output_files.h"
#include "usage_error.h"
#include "utc_clock.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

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

} // namespace

// A QCoreApplication is enough: QImage and its PNG writer need no display,
// so pictures can be rendered on machines that have none.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("selvanto-render"));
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
        if (!request.draws && !request.firstSeed)
            request.firstSeed = UtcMillisecondOfDay();
        if (!request.outputPattern.isEmpty())
            CheckOutputsWritable(request.outputPattern, request.firstSeed, request.count);
        RenderBatch(request, WriteParamsLine);
        return 0;
    } catch (const UsageError& error) {
        PrintLine(stderr, QStringLiteral("selvanto-render: ") + error.Message());
        return 2;
    } catch (const std::exception& error) {
        PrintLine(stderr, QStringLiteral("selvanto-render: ") + QString::fromStdString(error.what()));
        return 1;
    }
}
