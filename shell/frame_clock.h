#pragma once
// The frame clock's two steps; its state is in form/frame_time.h.

#include "form/frame_time.h"

namespace quarn {

void startFrameClock();
void advanceFrameClock();

}  // namespace quarn
