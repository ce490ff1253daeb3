#include "edit/new_entry.h"

#include <array>
#include <cstdio>

#include "core/regional_settings.h"
#include "form/building_columns.h"
#include "level/level_keys.h"

namespace quarn::edit {

namespace {

// A value as the level file spells it.
std::string valueText(int32_t value) {
    return std::to_string(value);
}

// A real number in up to nine significant digits, enough to read back as the same
// float: "1", "1.25" (with the regional separator).
std::string valueText(float value) {
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), "%.9g", static_cast<double>(value));
    std::string text(digits.data());
    for (char& c : text)
        if (c == '.') c = DecimalSeparator;
    return text;
}

// The texts of row 1 of a table, in the order its keys are read.
template <typename Table, typename ForEachKey>
std::vector<std::string> rowTexts(const Table& table, ForEachKey forEachKey) {
    std::vector<std::string> texts;
    forEachKey([&](const auto& key) { texts.push_back(valueText(key.column(table)[1])); });
    return texts;
}

// One floor tile's columns, indexed from 1 as the level's table is.
struct FloorTileRow {
    std::array<int32_t, 2> xF{};
    std::array<int32_t, 2> yF{};
    std::array<int32_t, 2> tF{};
};

}  // namespace

std::vector<std::string> newEntryTexts(EntryKind kind, const Placement& placement) {
    if (kind == EntryKind::Building) {
        BuildingColumns<1> building;
        building.xu[1] = placement.x;
        building.yu[1] = placement.y;
        building.bu[1] = placement.width;
        building.hu[1] = placement.height;
        building.au[1] = 1.0f;
        building.tu[1] = 1.25f;
        return rowTexts(building, [](auto visit) { forEachBuildingKey(visit); });
    }
    FloorTileRow tile;
    tile.xF[1] = placement.x;
    tile.yF[1] = placement.y;
    return rowTexts(tile, [](auto visit) { forEachFloorTileKey(visit); });
}

}  // namespace quarn::edit
