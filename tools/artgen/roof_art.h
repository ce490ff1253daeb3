#pragma once
// Roof pictures, stretched over a building's whole footprint at its roof scale.

#include <cstdint>

#include "tools/artgen/raster.h"

namespace quarn::artgen {

inline constexpr int32_t kRoofSize = 64;

// Kind 0: flat gravel roof with vents; 1: dark tar roof with a skylight;
// 2: tiled hip roof.
Raster roofPicture(int32_t kind);

}  // namespace quarn::artgen
