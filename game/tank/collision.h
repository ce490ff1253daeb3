#pragma once

namespace quarn {

// Puts the world offset back and slows the tank for every solid building hit;
// saves the offset for the next tick.
void collideWithBuildings();

}  // namespace quarn
