/*
 * Turns a city into the text of a level file: a section of level-wide values, then the floor
 * tiles, then the buildings. The key lists shared with the level code decide which keys are
 * written and in what order; the structs here only supply a value for each. Entries are numbered
 * from 1, and the text is built up in one string that is handed over at the end.
 */
#include "tools/artgen/level_ini.h"

#include <string_view>
#include <utility>

#include "level/level_keys.h"

namespace quarn::artgen {

namespace {

class IniText {
public:
    void section(std::string_view name) {
        // A blank line separates sections, but none precedes the first.
        if (!text_.empty()) text_ += '\n';
        text_ += '[';
        text_ += name;
        text_ += "]\n";
    }
    void key(std::string_view name, const std::string& value) {
        text_ += name;
        text_ += '=';
        text_ += value;
        text_ += '\n';
    }
    void key(std::string_view name, int32_t value) { key(name, std::to_string(value)); }
    void numberedKey(std::string_view name, size_t number, const std::string& value) {
        text_ += name;
        text_ += std::to_string(number);
        text_ += '=';
        text_ += value;
        text_ += '\n';
    }
    void numberedKey(std::string_view name, size_t number, int32_t value) {
        numberedKey(name, number, std::to_string(value));
    }
    // Moves the text out, so this must be the last call on the object.
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// The level also names a set for each side wall; the game draws every wall from
// the building's own sets, so they repeat those (0 where there is no ground floor).
int32_t sideGroundSet(const Building& building) {
    return building.groundSet == NoGroundFloor ? 0 : building.groundSet;
}

// A floor tile and a building as the level states them, a member for each of the
// level's keys, which pick them by name.
struct FloorTileValues {
    int32_t xF, yF, tF;
};
// The member names must match those the level's keys select, or the key visitor will not compile.
struct BuildingValues {
    int32_t xu, yu, hu, bu;
    std::string tu, au;
    int32_t tlu, tou, tru, tuu, blu, bou, bru, buu, du;
};

BuildingValues levelValues(const Building& b) {
    // Only the three side values replace NoGroundFloor with 0; bou below keeps it, so a building
    // without a ground floor can still be told apart.
    const int32_t side = sideGroundSet(b);
    return {.xu = b.x,
            .yu = b.y,
            .hu = b.height,
            .bu = b.width,
            .tu = scaleText(b.roofScale),
            .au = scaleText(b.baseScale),
            .tlu = b.upperSet,
            .tou = b.upperSet,
            .tru = b.upperSet,
            .tuu = b.upperSet,
            .blu = side,
            .bou = b.groundSet,
            .bru = side,
            .buu = side,
            .du = b.roof};
}

}  // namespace

std::string scaleText(int32_t hundredths) {
    // The test for whole numbers comes first because multiples of 100 also divide by 10: 200 gives
    // "2" rather than "20E-1". A scale such as 125 falls through to "125E-2".
    if (hundredths % 100 == 0) return std::to_string(hundredths / 100);
    if (hundredths % 10 == 0) return std::to_string(hundredths / 10) + "E-1";
    return std::to_string(hundredths) + "E-2";
}

std::string levelIni(const City& city) {
    IniText ini;
    ini.section(kLevelWideSection);
    ini.key(kGroundColourKey.name, city.groundColour);
    // Since numbering starts at 1, each count is also the highest number used in its section.
    ini.key(kBuildingCountKey.name, static_cast<int32_t>(city.buildings.size()));
    ini.key(kFloorTileCountKey.name, static_cast<int32_t>(city.floor.size()));

    ini.section(kFloorTileSection);
    for (size_t i = 0; i < city.floor.size(); ++i) {
        const FloorTile& tile = city.floor[i];
        // Filled by position, so the order must stay that of the members: xF, yF, tF.
        const FloorTileValues values{tile.x, tile.y, tile.image};
        forEachFloorTileKey(
            [&](const auto& key) { ini.numberedKey(key.field, i + 1, key.column(values)); });
    }

    ini.section(kBuildingSection);
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        const BuildingValues values = levelValues(city.buildings[i]);
        // The lambda is generic because keys may differ in type; a column that yields text and one
        // that yields a number each find their numberedKey overload.
        forEachBuildingKey(
            [&](const auto& key) { ini.numberedKey(key.field, i + 1, key.column(values)); });
    }
    return ini.take();
}

}  // namespace quarn::artgen
