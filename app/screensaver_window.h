#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

class QWindow;
class QWidget;
struct xcb_connection_t;

namespace app {

// Draws into an X window another program made, as a screensaver daemon
// hands one to the programs it runs: the main window lives inside it,
// without a frame.
// It follows the window's size and closes when the window goes away; any
// close ends the program.
class ScreensaverWindow final : public QObject
{
    Q_OBJECT

public:
    // Throws UsageError when there is no such window on an X display.
    ScreensaverWindow(QWidget& window, std::uint32_t windowId);
    ~ScreensaverWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's size, or an empty one when it is gone.
    QSize HostSize() const;
    void Follow();

    QWidget& window_;
    std::uint32_t windowId_;
    xcb_connection_t* connection_ = nullptr;
    QWindow* host_ = nullptr;
    // The X server tells a window nothing of its parent's resizing or end,
    // so the parent is looked at now and then.
    QTimer poll_;
};

} // namespace app
