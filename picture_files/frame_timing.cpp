/*
 * Checks, lists and applies the accepted frame rates.
 */
#include "picture_files/frame_timing.h"

#include <QStringList>

#include <algorithm>

namespace picture_files {

bool IsAcceptedFramesPerSecond(int framesPerSecond)
{
    return std::ranges::find(AcceptedFramesPerSecond, framesPerSecond) != AcceptedFramesPerSecond.end();
}

QString AcceptedFramesPerSecondText()
{
    QStringList rates;
    for (const int rate : AcceptedFramesPerSecond)
        rates << QString::number(rate);
    // Taken off so that the others join with commas and this one follows the "or".
    const QString last = rates.takeLast();
    return rates.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

int FrameMilliseconds(int frameIndex, int frameCount, int framesPerSecond)
{
    // The division is exact for each accepted rate: 1000 / 25 is 40.
    return frameIndex == frameCount - 1 ? HeldLastFrameMilliseconds : 1000 / framesPerSecond;
}

} // namespace picture_files
