#pragma once

#include <sys/types.h>

namespace atlas {

// Ctrl+C and SIGTERM, caught so that the shard under way is stopped and
// leaves no file behind, instead of ending this process at once.
void CatchStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();
// The child that a stop signal is passed on to, or 0 for none.
void SetStoppableChild(pid_t child);

} // namespace atlas
