#pragma once
// The player's tank seen from above, front up the picture, on the white that the
// tank image list leaves out. Every tank picture is drawn stretched to 37 x 51.

#include <cstdint>

#include "form/tank_pictures.h"
#include "tools/artgen/raster.h"

namespace quarn::artgen {

inline constexpr int32_t kTankWidth = 37;
inline constexpr int32_t kTankHeight = 51;

// Hull frame 1..kHullFrames: the tread bars move on by an equal part of their
// spacing from one frame to the next.
Raster hullPicture(int32_t hullFrame);
// The turret turns about the picture's centre, the barrel pointing up.
Raster turretPicture();
// A small glowing shell.
Raster shotPicture();

}  // namespace quarn::artgen
