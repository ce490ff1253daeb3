#pragma once
// The level: ground colour, building and floor-tile counts, and the two tables,
// parallel arrays indexed from 1 (element 0 is never used).

#include <array>
#include <cstdint>

#include "level/building_columns.h"

namespace quarn {

inline constexpr int32_t kMaxBuildings = 2000;
inline constexpr int32_t kMaxFloorTiles = 100000;

// Building without a ground floor: its walls have no ground-floor band.
inline constexpr int32_t NoGroundFloor = 666;

inline int32_t GF = 0;   // ground colour, packed
inline int32_t anz = 0;  // buildings in use: 1..anz
inline int32_t fnz = 0;  // floor tiles in use: 1..fnz

struct FloorTiles {
    std::array<int32_t, kMaxFloorTiles + 1> xF{};
    std::array<int32_t, kMaxFloorTiles + 1> yF{};
    std::array<int32_t, kMaxFloorTiles + 1> tF{};
};

using Buildings = BuildingColumns<kMaxBuildings>;

inline FloorTiles FloorTileTable;
inline Buildings BuildingTable;

inline void resetLevelTables() {
    GF = anz = fnz = 0;
    for (auto* field : {&FloorTileTable.xF, &FloorTileTable.yF, &FloorTileTable.tF}) field->fill(0);
    BuildingTable.forEachColumn([](auto& column) { column.fill({}); });
}

}  // namespace quarn
