#pragma once
// The wall texture sets: seven upper sets of 15 strips and five ground-floor sets of
// 25 strips; a wall's storey is drawn one strip per step of scale.

#include <cstdint>

namespace quarn {

inline constexpr int32_t kUpperSets = 7;
inline constexpr int32_t kUpperStrips = 15;
inline constexpr int32_t kGroundFloorSets = 5;
inline constexpr int32_t kGroundFloorStrips = 25;

}  // namespace quarn
