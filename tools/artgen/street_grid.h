#pragma once
// The street grid: streets two floor tiles wide run along every multiple of
// kBlockPeriod in x and in y, so the world origin is a crossing; the blocks of
// buildings lie in between.

#include <cstdint>

#include "tools/artgen/floor_art.h"

namespace quarn::artgen {

inline constexpr int32_t kBlockPeriod = 8 * kFloorTileSize;
inline constexpr int32_t kStreetWidth = 2 * kFloorTileSize;
inline constexpr int32_t kHalfStreet = kStreetWidth / 2;

struct Area {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// True when the level coordinate lies within a street running across that axis.
constexpr bool inStreet(int32_t coordinate) {
    const int32_t phase = ((coordinate + kHalfStreet) % kBlockPeriod + kBlockPeriod) % kBlockPeriod;
    return phase < kStreetWidth;
}

// Block (column, row) lies right of and below the crossing at
// (column, row) * kBlockPeriod.
constexpr Area blockArea(int32_t column, int32_t row) {
    const int32_t left = column * kBlockPeriod + kHalfStreet;
    const int32_t top = row * kBlockPeriod + kHalfStreet;
    return {left, top, left + kBlockPeriod - kStreetWidth, top + kBlockPeriod - kStreetWidth};
}

// The block a level point lies in or beside (the one right of and below the crossing).
constexpr int32_t blockIndex(int32_t coordinate) {
    const int32_t shifted = coordinate - kHalfStreet;
    return shifted >= 0 ? shifted / kBlockPeriod : -((-shifted + kBlockPeriod - 1) / kBlockPeriod);
}

}  // namespace quarn::artgen
