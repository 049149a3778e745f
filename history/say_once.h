#pragma once

#include <QString>

namespace history {

// Writes the line on standard error unless a line about the same subject
// was written already in this process: a folder that cannot be written is
// said once, not once for every file in it and every picture drawn.
void SayOnce(const QString& subject, const QString& line);

// Writes the line on standard error after the name of the program that
// says it, "selvanto" or "selvanto-render".
void Say(const QString& line);

// The latest line this thread said or would have said, and forgets it:
// the reason a window gives for a change it could not make, every time,
// though standard error hears it once. Empty when nothing was said since.
QString TakeLatestSaid();

} // namespace history
