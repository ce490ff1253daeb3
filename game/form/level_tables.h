#pragma once
// The level's two tables, parallel arrays indexed from 1 (element 0 is never used),
// and their capacities. The tables themselves, with the ground colour and the
// counts, are in the game state (form/game_state.h).

#include <array>
#include <cstdint>

#include "form/building_columns.h"

namespace quarn {

inline constexpr int32_t kMaxBuildings = 2000;
inline constexpr int32_t kMaxFloorTiles = 100000;

// Building without a ground floor: its walls have no ground-floor band.
inline constexpr int32_t NoGroundFloor = 666;

struct FloorTiles {
    std::array<int32_t, kMaxFloorTiles + 1> xF{};
    std::array<int32_t, kMaxFloorTiles + 1> yF{};
    std::array<int32_t, kMaxFloorTiles + 1> tF{};
};

using Buildings = BuildingColumns<kMaxBuildings>;

}  // namespace quarn
