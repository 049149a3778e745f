/*
 * Takes over Qt's message handler while the application object is built. A fatal message ends the
 * process with status 2; others wait in a list until the destructor puts the previous handler back
 * and replays them. The list and the choice of wording are static because the handler is a plain
 * function without an object, so instances must not overlap.
 */
#include "app/missing_display.h"

#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

QString NoDisplayLine()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString how = QStringLiteral("start it from a desktop session, or draw pictures without a window with "
                                       "selvanto-render");
    if (display.isEmpty() && wayland.isEmpty())
        return QStringLiteral("no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set; %1").arg(how);
    const QString named = display.isEmpty() ? QStringLiteral("Wayland display '%1'").arg(wayland)
                                            : QStringLiteral("display '%1'").arg(display);
    return QStringLiteral("cannot open the window on %1: it does not answer; %2").arg(named, how);
}

} // namespace

ExplainMissingDisplay::ExplainMissingDisplay(Saying saying)
    : previous_(qInstallMessageHandler(&ExplainMissingDisplay::Handle))
{
    saying_ = saying;
}

ExplainMissingDisplay::~ExplainMissingDisplay()
{
    qInstallMessageHandler(previous_);
    // The previous handler is back by now, so the replayed messages reach it instead of being held
    // again.
    for (const Held& held : std::exchange(held_, {})) {
        const QByteArray category = held.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(held.type, context, held.message);
    }
}

// The platform's own words are held back: they are about the display
// until the start has worked, and then they are passed on.
void ExplainMissingDisplay::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        if (saying_ == Saying::OneLine)
            std::fprintf(stderr, "selvanto: %s\n", qUtf8Printable(NoDisplayLine()));
        // Returning from a fatal message would let Qt abort. No destructor runs here, so the held
        // messages are dropped.
        std::_Exit(2);
    }
    held_.append(Held{type, QString::fromUtf8(context.category ? context.category : ""), message});
}

} // namespace app
