#pragma once
// The player's tank seen from above, front up the picture, on the white that the
// tank image list leaves out. Every tank picture is drawn stretched to 37 x 51.

#include <cstdint>

#include "tools/artgen/raster.h"

namespace quarn::artgen {

inline constexpr int32_t kTankWidth = 37;
inline constexpr int32_t kTankHeight = 51;
inline constexpr int32_t kHullFrameCount = 3;

// Hull frame 0, 1 or 2: the tread bars move a third of their spacing per frame.
Raster hullPicture(int32_t frame);
// The turret turns about the picture's centre, the barrel pointing up.
Raster turretPicture();
// A small glowing shell.
Raster shotPicture();

}  // namespace quarn::artgen
