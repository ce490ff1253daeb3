#pragma once
// Running the game without a window, as the simulator, the soak run, the
// benchmarks and the fuzzers do: counters that never move let the frame clock
// start, and every tick's frame time is fixed instead of measured, so a run with
// the same keys is the same run every time.

#include "shell/tick.h"

namespace quarn {

// Installs a high-resolution counter that never moves as the system clock.
void installFrozenClock();

// The game's own tick steps with the frame-clock step replaced by one that sets
// this frame time (the latest call's value serves every such tick).
TickSteps fixedFrameTimeSteps(double frameSeconds);

}  // namespace quarn
