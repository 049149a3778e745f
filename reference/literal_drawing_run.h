#pragma once

#include "generator/drawing_run.h"

namespace reference {

// A drawing run written step for step as the algorithm reads, with nothing
// made faster: the yardstick for DrawPicture's speed and a second opinion on
// its pictures.
void DrawPictureLiterally(generator::DrawingHost& host);

} // namespace reference
