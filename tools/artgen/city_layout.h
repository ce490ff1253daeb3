#pragma once
// Laying out the cities: blocks of buildings between a grid of streets, with a
// street crossing at the world origin where the tank starts.

#include <cstdint>

#include "tools/artgen/city.h"

namespace quarn::artgen {

inline constexpr int32_t kStressBuildingCount = 2000;
inline constexpr int32_t kStressFloorTileCount = 100000;

// The bundled level: a few hundred buildings, a few thousand floor tiles.
City demoCity();
// A full-capacity level for benchmarks: exactly kStressBuildingCount buildings,
// densely packed round the start, and kStressFloorTileCount floor tiles.
City stressCity();

}  // namespace quarn::artgen
