#pragma once
// The sixteen columns of a building, as parallel arrays indexed from 1 (element 0
// is never used). The level's building table and the per-tick visible list are two
// tables of these columns with different capacities. The level's keys walk the
// columns (level/column_walk.h).

#include <array>
#include <cstdint>

namespace quarn {

template <int32_t Capacity>
struct BuildingColumns {
    template <typename T>
    using Column = std::array<T, Capacity + 1>;

    Column<int32_t> tlu{};
    Column<int32_t> tou{};  // upper texture set of all four walls
    Column<int32_t> tru{};
    Column<int32_t> tuu{};
    Column<int32_t> blu{};
    Column<int32_t> bou{};  // ground-floor texture set, or NoGroundFloor
    Column<int32_t> bru{};
    Column<int32_t> buu{};
    Column<int32_t> du{};  // roof image
    Column<int32_t> xu{};
    Column<int32_t> yu{};
    Column<int32_t> bu{};  // extent along x; 0 marks "no building"
    Column<int32_t> hu{};  // extent along y
    Column<float> tu{};    // roof scale
    Column<float> au{};    // base scale
    Column<float> dist{};  // distance from the view centre, recomputed every tick
};

}  // namespace quarn
