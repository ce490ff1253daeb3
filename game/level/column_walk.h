#pragma once
// Walks over the sixteen columns of a building table, the level's keys first, then
// dist; and names the key that fills a column.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "form/building_columns.h"
#include "form/level_tables.h"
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

// The field of the key that fills a column of a level table:
// fieldOfColumn(table, table.xu) is "xu". Empty for dist, which no key fills.
template <typename Table, typename Column>
std::string_view fieldOfColumn(const Table& table, const Column& column) {
    std::string_view field;
    const auto visit = [&](const auto& key) {
        if (static_cast<const void*>(&key.column(table)) == static_cast<const void*>(&column))
            field = key.field;
    };
    if constexpr (std::is_same_v<Table, FloorTiles>)
        forEachFloorTileKey(visit);
    else
        forEachBuildingKey(visit);
    return field;
}

}  // namespace quarn
