#pragma once
// The city from straight above: the floor tiles, each building's roof stretched over
// its footprint, and a marker at the tank's start, the world origin. A building
// whose pictures are missing is drawn as a plain outlined box, so that the map of a
// broken city shows where it is broken.

#include <cstdint>
#include <optional>
#include <vector>

#include "checker/level_check.h"
#include "core/colour.h"

namespace quarn::level_tool {

// The default scale keeps the longest side at most this long (and never enlarges).
inline constexpr int32_t kDefaultLongestSide = 4096;
// No map is larger than this on a side, whatever the scale.
inline constexpr int32_t kMaxMapSide = 16384;

// What a building without its pictures is drawn with.
inline constexpr Pixel kMissingBoxFill = rgbTo565(160, 160, 160);
inline constexpr Pixel kMissingBoxOutline = rgbTo565(255, 0, 0);
// The start marker: a yellow square in a black frame, kStartMarkerSize pixels wide.
inline constexpr int32_t kStartMarkerSize = 7;
inline constexpr Pixel kStartMarkerFill = rgbTo565(255, 255, 0);
inline constexpr Pixel kStartMarkerFrame = rgbTo565(0, 0, 0);

struct CityMap {
    int32_t width = 0;
    int32_t height = 0;
    double scale = 1;           // pixels per world unit
    std::vector<Pixel> pixels;  // row by row from the top
};

// At scale 1 one world unit is one pixel; without a scale, the one that keeps the
// longest side at most kDefaultLongestSide. Throws std::invalid_argument when the
// map would be larger than kMaxMapSide on a side.
CityMap drawCityMap(const CheckedFolder& city, std::optional<double> scale);

}  // namespace quarn::level_tool
