#pragma once

#include <cstdint>

namespace quarn {

// Draws the four wall faces (top, left, bottom, right) of visible-list entry k as
// stacks of stretched strips, one slice per 0.01 of scale from base to roof.
void drawWalls(int32_t k);

}  // namespace quarn
