#pragma once

namespace quarn {

// Fire, fly, draw and remove shots.
void updateShots();
// Moves every slot by the tank's per-tick displacement; called by moveTank.
void shiftShots();

}  // namespace quarn
