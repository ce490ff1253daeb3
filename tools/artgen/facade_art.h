#pragma once
// The wall materials of the city: seven upper-storey facades and five ground
// floors, each painted as an elevation of one storey (see facade_painter.h).

#include <cstdint>

#include "level/wall_strip_counts.h"
#include "tools/artgen/facade_painter.h"

namespace quarn::artgen {

using quarn::kGroundFloorSets;
using quarn::kGroundFloorStrips;
using quarn::kUpperSets;
using quarn::kUpperStrips;

// 0 red brick, 1 concrete with ribbon windows, 2 glass curtain wall, 3 ochre
// plaster with shutters, 4 sandstone, 5 white render with balconies, 6 dark brick
// with sash windows.
Elevation upperStoreyElevation(int32_t set);

// 0 shops under a striped awning, 1 stone arcade, 2 glass lobby, 3 brick with
// garage doors, 4 plaster with shop windows under a sign board.
Elevation groundFloorElevation(int32_t set);

}  // namespace quarn::artgen
