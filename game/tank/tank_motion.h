#pragma once

namespace quarn {

// Friction, creep stop, clamp, step, world move scaled by the frame time, shot
// shift, keys, heading snap and angle wrap, in this order.
void moveTank();

}  // namespace quarn
