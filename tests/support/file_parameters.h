#pragma once

#include <QJsonObject>
#include <QStringLiteral>

// What a PNG keeps of the line --params prints for it: all but where it was
// written and the picture's measures, which only the line gives.
inline QJsonObject FileParameters(QJsonObject line)
{
    for (const QString& key : {QStringLiteral("output"), QStringLiteral("lit"), QStringLiteral("tiles"),
                               QStringLiteral("dimension"), QStringLiteral("hue_entropy"), QStringLiteral("dull")})
        line.remove(key);
    return line;
}
