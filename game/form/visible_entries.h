#pragma once
// The visible list's entries: a copy of each listed building's columns, dist among
// them. The list itself is in the game state (form/game_state.h), its steps in
// render/visible_list.h.

#include <cstdint>

#include "form/building_columns.h"

namespace quarn {

inline constexpr int32_t kVisibleListCapacity = 100;

// Entries 1..visibleCount valid.
using VisibleEntries = BuildingColumns<kVisibleListCapacity>;

}  // namespace quarn
