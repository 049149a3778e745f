#include "render/renderer_main.h"

#include <QCoreApplication>

// A QCoreApplication is enough: QImage and its PNG writer need no display,
// so pictures can be rendered on machines that have none.
int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    return render::RendererMain(QCoreApplication::arguments());
}
