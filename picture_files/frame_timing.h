#pragma once

#include <QString>

#include <array>

namespace picture_files {

// How long each frame of an animation shows. GIF counts delays in
// hundredths of a second and WebP in milliseconds; only rates that divide
// 100 give every frame the same whole number of hundredths, so both files
// play at exactly the rate asked. Above 50 frames per second browsers show
// GIF and WebP frames far slower than stored, so faster rates are refused.
inline constexpr std::array<int, 8> AcceptedFramesPerSecond{1, 2, 4, 5, 10, 20, 25, 50};
inline constexpr int DefaultFramesPerSecond = 50;

// The finished picture stays this long before the animation starts over.
inline constexpr int HeldLastFrameMilliseconds = 3000;

bool IsAcceptedFramesPerSecond(int framesPerSecond);

// "1, 2, 4, 5, 10, 20, 25 or 50", for messages.
QString AcceptedFramesPerSecondText();

// Every frame but the last shows for 1000 / framesPerSecond milliseconds;
// the last one for HeldLastFrameMilliseconds.
int FrameMilliseconds(int frameIndex, int frameCount, int framesPerSecond);

} // namespace picture_files
