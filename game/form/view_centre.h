#pragma once
// The view centre: the tank stands at the middle of the back surface and the world
// is projected about it. A rectangle's right and bottom edges, being exclusive, are
// projected about the point one pixel further right and down.

#include <cstdint>

#include "core/back_surface.h"

namespace quarn {

inline constexpr int32_t kViewCentreX = kSurfaceWidth / 2;    // 320
inline constexpr int32_t kViewCentreY = kSurfaceHeight / 2;   // 240
inline constexpr int32_t kFarEdgeCentreX = kViewCentreX + 1;  // 321
inline constexpr int32_t kFarEdgeCentreY = kViewCentreY + 1;  // 241

}  // namespace quarn
