#include "png_file.h"

#include <QImageWriter>
#include <QSaveFile>

#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("cannot write '%1': %2").arg(fileName, reason).toStdString());
}

} // namespace

void WritePngFile(const QImage& image, const QString& fileName, const QString& parameters)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        Fail(fileName, file.errorString());
    QImageWriter writer(&file, "png");
    writer.setText(QStringLiteral("Software"), QStringLiteral("selvanto-render " SELVANTO_VERSION));
    writer.setText(QStringLiteral("Comment"), parameters);
    if (!writer.write(image)) {
        file.cancelWriting();
        Fail(fileName, writer.errorString());
    }
    if (!file.commit())
        Fail(fileName, file.errorString());
}
