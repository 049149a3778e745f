#include "app/screensaver_window.h"

#include "app/full_screen.h"
#include "app/tform1.h"
#include "picture/usage_error.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using picture::UsageError;

namespace {

// Often enough that the program ends at once by human measure when the
// window goes, seldom enough to cost nothing.
constexpr int PollMs = 200;

} // namespace

ScreensaverWindow::ScreensaverWindow(TForm1& form, std::uint32_t windowId)
    : form_(form), windowId_(windowId)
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

    form.setMinimumSize(0, 0);
    form.CheckBox1->hide();
    form.CheckBox2->hide();
    form.FullScreenMode->FillAlways();
    form.winId();
    host_ = QWindow::fromWinId(windowId);
    form.windowHandle()->setParent(host_);
    form.setGeometry(QRect(QPoint(0, 0), size));

    // Inside another window ours is no top-level one, whose close would
    // end the program by itself.
    form.installEventFilter(this);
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
    if (form_.windowHandle())
        form_.windowHandle()->setParent(nullptr);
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
        form_.close();
    else if (size != form_.size())
        form_.resize(size);
}
