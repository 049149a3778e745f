#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace app {

// SIGTERM and SIGINT close the window rather than kill the program, which
// so ends as after any close, with status 0: what a screensaver daemon
// expects of the programs it stops. One at a time.
class CloseOnSignals final : public QObject
{
    Q_OBJECT

public:
    explicit CloseOnSignals(QWidget& window);
    ~CloseOnSignals() override;

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace app
