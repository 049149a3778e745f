#include "png_file.h"

#include "picture_metadata.h"

#include <QBuffer>
#include <QImageWriter>
#include <QJsonDocument>
#include <QSaveFile>

#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("cannot write '%1': %2").arg(fileName, reason).toStdString());
}

} // namespace

void WritePngFile(const QImage& image, const QString& fileName, const QJsonObject& params)
{
    // Encoded in memory first: libpng abandons a write that fails half way
    // (a full disk) without freeing what Qt's writer holds, and an encoding
    // that cannot fail leaves only the file's own write to go wrong.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "png");
    // libpng stores each text as tEXt, or compressed as zTXt when it is long.
    writer.setText(QLatin1String(SoftwareKeyword), SoftwareText());
    writer.setText(QLatin1String(ParametersKeyword),
                   QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact)));
    if (!writer.write(image))
        Fail(fileName, writer.errorString());

    QSaveFile file(fileName);
    // Unbuffered, so that a write failing for want of room fails where it is
    // made: a buffer flushed only by commit() fails unnoticed, and the
    // truncated file would be put in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(fileName, file.errorString());
    if (file.write(encoded.data()) != encoded.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail(fileName, reason);
    }
    if (!file.commit())
        Fail(fileName, file.errorString());
}
