#pragma once

namespace quarn {

// Every floor tile, unscaled, at its world position moved by the truncated scroll.
void drawFloor();

}  // namespace quarn
