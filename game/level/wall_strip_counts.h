#pragma once
// The wall texture sets: seven upper sets of 15 strips and five ground-floor sets of
// 25 strips; a wall's storey is drawn one strip per step of scale.

#include <cstdint>

#include "core/checked_math.h"

namespace quarn {

inline constexpr int32_t kUpperSets = 7;
inline constexpr int32_t kUpperStrips = 15;
inline constexpr int32_t kGroundFloorSets = 5;
inline constexpr int32_t kGroundFloorStrips = 25;

// The image item of strip `strip` (from 0) of wall set `set`, in lists whose sets
// hold `stripsPerSet` strips: set s takes items s·n to s·n + n − 1. The product and
// sum use the 32-bit wrap, so a huge set can land on items that exist.
constexpr int32_t wallStripItem(int32_t stripsPerSet, int32_t set, int32_t strip) {
    return wrapAdd(wrapMul(stripsPerSet, set), strip);
}

// The set and strip of an item of a set's range (item ≥ 0): the inverse of the above.
struct WallStrip {
    int32_t set;
    int32_t strip;
};
constexpr WallStrip wallStripOfItem(int32_t stripsPerSet, int32_t item) {
    return {item / stripsPerSet, item % stripsPerSet};
}

}  // namespace quarn
