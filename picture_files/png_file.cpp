#include "png_file.h"

#include "picture_metadata.h"

#include <QBuffer>
#include <QImageWriter>
#include <QJsonDocument>

#include "whole_file.h"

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
        FailToWrite(fileName, writer.errorString());

    QSaveFile file(fileName);
    OpenWholeFile(file);
    if (file.write(encoded.data()) != encoded.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        FailToWrite(fileName, reason);
    }
    CommitWholeFile(file);
}
