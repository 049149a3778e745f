#include "whole_file.h"

#include <stdexcept>

void FailToWrite(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("cannot write '%1': %2").arg(fileName, reason).toStdString());
}

void OpenWholeFile(QSaveFile& file)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        FailToWrite(file.fileName(), file.errorString());
}

void CommitWholeFile(QSaveFile& file)
{
    if (!file.commit())
        FailToWrite(file.fileName(), file.errorString());
}
