// Another program's window in the Wayland session, titled "peer window", for
// what passes between programs:
//   peer-window paste FILE   writes the image on the clipboard to FILE as PNG
//                            and ends, once it has one;
//   peer-window drag FILE    drags FILE, as a file manager does, when a
//                            button is pressed on it; ends after the drop.
// Wayland hands the clipboard only to the window with the keyboard focus,
// and starts a drag only from a press on a window of the program.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr int PollMs = 50;

// Ends the program once its work is done, without Qt's teardown: Qt 6.4's
// Wayland client can hang for good in it, its event thread waiting on a read
// that the main thread prepared before it left its event loop. The test waits
// for this program to end, so a hang there would fail a paste that worked.
[[noreturn]] void Done()
{
    std::fflush(stderr);
    std::_Exit(0);
}

class PeerWindow : public QWidget
{
public:
    explicit PeerWindow(QString file) : file_(std::move(file)) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* dragged = new QMimeData;
        dragged->setUrls({QUrl::fromLocalFile(file_)});
        auto* drag = new QDrag(this);
        drag->setMimeData(dragged);
        drag->exec(Qt::CopyAction);
        Done();
    }

private:
    QString file_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3 || (arguments[1] != QLatin1String("paste") && arguments[1] != QLatin1String("drag"))) {
        std::fputs("usage: peer-window paste|drag FILE\n", stderr);
        return 2;
    }
    const QString file = arguments[2];
    PeerWindow window(file);
    window.setWindowTitle(QStringLiteral("peer window"));
    window.resize(200, 150);
    window.setPalette(QPalette(Qt::darkBlue));
    window.show();
    QTimer poll;
    if (arguments[1] == QLatin1String("paste")) {
        QObject::connect(&poll, &QTimer::timeout, [&file] {
            const QImage image = QGuiApplication::clipboard()->image();
            if (!image.isNull() && image.save(file, "PNG"))
                Done();
        });
        poll.start(PollMs);
    }
    return app.exec();
}
