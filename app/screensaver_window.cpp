#include "app/screensaver_window.h"

#include "picture/usage_error.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using picture::UsageError;

namespace app {

namespace {

// Often enough that the program ends at once by human measure when the
// window goes, seldom enough to cost nothing.
constexpr int PollMs = 200;

} // namespace

ScreensaverWindow::ScreensaverWindow(QWidget& window, std::uint32_t windowId)
    : window_(window), windowId_(windowId)
{
    // Other platforms may offer an X connection of their own, not the one
    // the windows live on.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        throw UsageError(QStringLiteral("drawing into another program's window needs an X11 display, not the '%1' platform").arg(QGuiApplication::platformName()));
    connection_ = x11->connection();
    const QSize size = HostSize();
    if (size.isEmpty())
        throw UsageError(QStringLiteral("there is no X window 0x%1 to draw into on this display").arg(windowId, 0, 16));

    window.setMinimumSize(0, 0);
    window.winId();
    host_ = QWindow::fromWinId(windowId);
    window.windowHandle()->setParent(host_);
    window.setGeometry(QRect(QPoint(0, 0), size));

    // Inside another window ours is no top-level one, whose close would
    // end the program by itself.
    window.installEventFilter(this);
    connect(&poll_, &QTimer::timeout, this, &ScreensaverWindow::Follow);
    poll_.start(PollMs);
}

bool ScreensaverWindow::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Close)
        QCoreApplication::quit();
    return false;
}

ScreensaverWindow::~ScreensaverWindow()
{
    // The host window would take ours with it.
    if (window_.windowHandle())
        window_.windowHandle()->setParent(nullptr);
    delete host_;
}

QSize ScreensaverWindow::HostSize() const
{
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, windowId_), nullptr), &std::free);
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

void ScreensaverWindow::Follow()
{
    const QSize size = HostSize();
    if (size.isEmpty())
        window_.close();
    else if (size != window_.size())
        window_.resize(size);
}

} // namespace app
