#pragma once
// Walks over the sixteen columns of a building table, the level's keys first, then
// dist.

#include <cstdint>

#include "form/building_columns.h"
#include "level/level_keys.h"

namespace quarn {

// Calls visit(column) on every column of a table.
template <int32_t Capacity, typename Visit>
void forEachColumn(BuildingColumns<Capacity>& table, Visit&& visit) {
    forEachBuildingKey([&](const auto& key) { visit(key.column(table)); });
    visit(table.dist);
}

// Calls visit(mine, theirs) on every pair of like columns of two tables.
template <int32_t Capacity, int32_t OtherCapacity, typename Visit>
void forEachColumnWith(BuildingColumns<Capacity>& table,
                       const BuildingColumns<OtherCapacity>& other, Visit&& visit) {
    forEachBuildingKey([&](const auto& key) { visit(key.column(table), key.column(other)); });
    visit(table.dist, other.dist);
}

}  // namespace quarn
