#pragma once
// Cutting an elevation into wall strips. Each strip is one row of the elevation,
// drawn kStripThickness pixels thick; the game stretches it along a projected wall
// edge and a few pixels across.

#include <cstdint>

#include "tools/artgen/facade_painter.h"

namespace quarn::artgen {

inline constexpr int32_t kStripThickness = 4;

// Strip 0 is the lowest. Along x for top and bottom walls: kFacadeWidth x 4.
Raster stripAlongX(const Elevation& elevation, int32_t strip);
// The same band turned to run along y for left and right walls: 4 x kFacadeWidth.
Raster stripAlongY(const Elevation& elevation, int32_t strip);

}  // namespace quarn::artgen
