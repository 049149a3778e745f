#pragma once

#include <QString>

namespace app {

// The check boxes' captions, the same in every language: the window shows
// them, and the menu and the help name the options by them.
inline QString ExtraFormulaCaption()
{
    return QStringLiteral("дополн. формула");
}

inline QString IntensifyCaption()
{
    return QStringLiteral("усилить расчет");
}

} // namespace app
