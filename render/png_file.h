#pragma once

#include <QImage>
#include <QString>

// Writes the image as a PNG, with the parameters text in its Comment chunk.
// The file appears complete or not at all: the data goes to a temporary file
// that is renamed into place only once written. Throws std::runtime_error
// naming the file and the reason.
void WritePngFile(const QImage& image, const QString& fileName, const QString& parameters);
