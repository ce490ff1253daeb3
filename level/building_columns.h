#pragma once
// The sixteen columns of a building, as parallel arrays indexed from 1 (element 0
// is never used). The level's building table and the per-tick visible list are two
// tables of these columns with different capacities.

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

    // Calls visit(column) on every column, in the order above.
    template <typename Visit>
    void forEachColumn(Visit&& visit) {
        visit(tlu), visit(tou), visit(tru), visit(tuu), visit(blu), visit(bou), visit(bru);
        visit(buu), visit(du), visit(xu), visit(yu), visit(bu), visit(hu), visit(tu), visit(au);
        visit(dist);
    }

    // Calls visit(mine, theirs) on every pair of like columns of two tables.
    template <int32_t OtherCapacity, typename Visit>
    void forEachColumnWith(const BuildingColumns<OtherCapacity>& other, Visit&& visit) {
        visit(tlu, other.tlu), visit(tou, other.tou), visit(tru, other.tru);
        visit(tuu, other.tuu), visit(blu, other.blu), visit(bou, other.bou);
        visit(bru, other.bru), visit(buu, other.buu), visit(du, other.du);
        visit(xu, other.xu), visit(yu, other.yu), visit(bu, other.bu), visit(hu, other.hu);
        visit(tu, other.tu), visit(au, other.au), visit(dist, other.dist);
    }
};

}  // namespace quarn
