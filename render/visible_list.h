#pragma once
// The buildings near the view, copied from the building table at the end of every
// tick and sorted nearest first; the next tick draws them far to near.

#include <cstdint>

#include "level/building_columns.h"

namespace quarn {

inline constexpr int32_t kVisibleListCapacity = 100;

// Entries 1..visibleCount valid.
using VisibleEntries = BuildingColumns<kVisibleListCapacity>;

inline VisibleEntries VisibleList;
inline int32_t visibleCount = 0;

inline void resetVisibleList() {
    VisibleList = VisibleEntries{};
    visibleCount = 0;
}

// dist of every building with bu != 0.
void updateBuildingDistances();
// Buildings whose unscaled footprint overlaps the 320 window, in table order.
void rebuildVisibleList();
// Stable bubble sort by dist, nearest first.
void sortVisibleList();

}  // namespace quarn
