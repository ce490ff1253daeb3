#pragma once
// The level: ground colour, building and floor-tile counts, and the two tables,
// parallel arrays indexed from 1 (element 0 is never used).

#include <array>
#include <cstdint>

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

struct Buildings {
    std::array<int32_t, kMaxBuildings + 1> tlu{};
    std::array<int32_t, kMaxBuildings + 1> tou{};
    std::array<int32_t, kMaxBuildings + 1> tru{};
    std::array<int32_t, kMaxBuildings + 1> tuu{};
    std::array<int32_t, kMaxBuildings + 1> blu{};
    std::array<int32_t, kMaxBuildings + 1> bou{};
    std::array<int32_t, kMaxBuildings + 1> bru{};
    std::array<int32_t, kMaxBuildings + 1> buu{};
    std::array<int32_t, kMaxBuildings + 1> du{};
    std::array<int32_t, kMaxBuildings + 1> xu{};
    std::array<int32_t, kMaxBuildings + 1> yu{};
    std::array<int32_t, kMaxBuildings + 1> bu{};
    std::array<int32_t, kMaxBuildings + 1> hu{};
    std::array<float, kMaxBuildings + 1> tu{};
    std::array<float, kMaxBuildings + 1> au{};
    std::array<float, kMaxBuildings + 1> dist{};
};

inline FloorTiles FloorTileTable;
inline Buildings BuildingTable;

inline void resetLevelTables() {
    GF = anz = fnz = 0;
    for (auto* field : {&FloorTileTable.xF, &FloorTileTable.yF, &FloorTileTable.tF}) field->fill(0);
    auto& b = BuildingTable;
    for (auto* field : {&b.tlu, &b.tou, &b.tru, &b.tuu, &b.blu, &b.bou, &b.bru, &b.buu, &b.du, &b.xu,
                        &b.yu, &b.bu, &b.hu})
        field->fill(0);
    for (auto* field : {&b.tu, &b.au, &b.dist}) field->fill(0.0f);
}

}  // namespace quarn
