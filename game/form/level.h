#pragma once
// The level: one ground colour and two tables, filled by the level reader, checked
// by the checker, edited by the editor, and held once in the game state. The ticks
// only read it, except each building's dist and the ground colour (Enter).

#include <cstdint>
#include <memory>
#include <type_traits>

#include "form/level_tables.h"

namespace quarn {

struct Level {
    int32_t GF = 0;   // ground colour, packed
    int32_t anz = 0;  // buildings in use, 1..anz; 0 or less for none
    int32_t fnz = 0;  // floor tiles in use, 1..fnz; 0 or less for none
    FloorTiles FloorTileTable;
    Buildings BuildingTable;
};

// Over a megabyte: held in the game state or on the heap, never on the stack, and
// copied whole where a level is handed on.
static_assert(std::is_trivially_copyable_v<Level>);

// A level as at program start, all zero, made in place.
inline void clearLevel(Level& level) {
    std::destroy_at(&level);
    std::construct_at(&level);
}

}  // namespace quarn
