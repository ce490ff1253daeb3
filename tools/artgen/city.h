#pragma once
// The city as the level file describes it: ground colour, floor tiles and
// buildings, with the level's units (level pixels, scales in hundredths).

#include <cstdint>
#include <vector>

#include "form/game_state.h"

namespace quarn::artgen {

using quarn::NoGroundFloor;
// Base scale of a building standing on the ground, which blocks the tank.
inline constexpr int32_t kGroundScale = 100;

struct FloorTile {
    int32_t x = 0, y = 0;  // top-left corner
    int32_t image = 0;     // floor picture kind
};

struct Building {
    int32_t x = 0, y = 0;           // footprint's top-left corner
    int32_t width = 0, height = 0;  // footprint extent along x and y
    int32_t roofScale = 0;          // hundredths: 150 draws the roof at 1.5 times
    int32_t baseScale = kGroundScale;
    int32_t upperSet = 0;
    int32_t groundSet = NoGroundFloor;
    int32_t roof = 0;

    bool solid() const { return baseScale == kGroundScale; }
};

struct City {
    int32_t groundColour = 0;  // packed 0x00BBGGRR
    std::vector<FloorTile> floor;
    std::vector<Building> buildings;
};

}  // namespace quarn::artgen
