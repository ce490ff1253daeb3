#pragma once

namespace quarn {

// The visible list from its last entry to its first: four wall faces, then the roof.
void drawBuildings();

}  // namespace quarn

#include <cstdint>

namespace quarn {

// The roof of visible-list entry k: dach item du stretched over the footprint at
// the roof scale, unless the roof lies wholly off the screen.
void drawRoof(int32_t k);

}  // namespace quarn
