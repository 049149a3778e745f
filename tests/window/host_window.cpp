// Another program's window for the screensaver tests: a plain window of the
// size asked for, titled "host window", whose X id is printed on standard
// output once it is on the screen. It lives until it is killed.
#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QWidget window;
    window.setWindowTitle(QStringLiteral("host window"));
    window.setGeometry(40, 30, arguments.value(1).toInt(), arguments.value(2).toInt());
    window.setPalette(QPalette(Qt::darkBlue));
    window.show();
    std::printf("0x%llx\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    return app.exec();
}
