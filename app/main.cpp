#include "selvanto_command_line.h"
#include "seeded_random.h"
#include "tform1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(ApplicationTitle(QApplication::applicationFilePath()));
    QApplication::setDesktopFileName(QStringLiteral("selvanto"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/selvanto.png")));
    const FirstPicture first = FirstPictureOf(QApplication::arguments());
    SeededRandom random(first.seed);

    TForm1 form(random, [&random] { return std::optional(random.Seed()); });
    if (first.replay)
        form.ReplayNext(*first.replay);
    form.AfterConstruction();
    // A close that came while the first run waited for the window to appear
    // has ended the program already.
    return form.isVisible() ? app.exec() : 0;
}
