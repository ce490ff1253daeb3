#pragma once

namespace quarn {

// Hull and turret, each one rotated draw at the view centre.
void drawHull();
void drawTurret();

}  // namespace quarn
