#pragma once
// Floor tiles, drawn unscaled and laid edge to edge on a grid of kFloorTileSize.

#include <cstdint>

#include "tools/artgen/raster.h"

namespace quarn::artgen {

inline constexpr int32_t kFloorTileSize = 64;
inline constexpr int32_t kRoadTile = 0;
inline constexpr int32_t kPavementTile = 1;

// The road tile is asphalt whose lane marks sit half on each side of the tile's
// edges, so that neighbouring tiles complete them; the pavement tile is concrete
// slabs whose joints repeat across tile edges.
Raster floorPicture(int32_t kind);

}  // namespace quarn::artgen
