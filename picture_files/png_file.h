#pragma once

#include <QImage>
#include <QJsonObject>
#include <QString>

// Writes the image as a PNG carrying the program's name and version and the
// picture's parameters in text chunks (see picture_metadata.h). The file
// appears complete or not at all: the data goes to a temporary file that is
// renamed into place only once written. Throws std::runtime_error naming the
// file and the reason.
void WritePngFile(const QImage& image, const QString& fileName, const QJsonObject& params);
