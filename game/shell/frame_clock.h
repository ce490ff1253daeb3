#pragma once
// The frame clock's two steps; its state is in form/frame_clock_state.h.

#include "form/frame_clock_state.h"

namespace quarn {

void startFrameClock();
void advanceFrameClock();

}  // namespace quarn
