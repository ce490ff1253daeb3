#pragma once
// The keys of the level file, said once for the level reader, the building columns,
// the level checker and the art generator's level writer: each key's name, the table
// column it fills and how its text converts. Every list is in the order the reader
// reads it.

#include <array>
#include <string_view>

namespace quarn {

enum class Conversion { Integer, Real, Colour };

inline constexpr std::string_view kLevelWideSection = "Allg";
inline constexpr std::string_view kFloorTileSection = "Untergrund";
inline constexpr std::string_view kBuildingSection = "City";

// A key of its own in "Allg"; its column is the level-wide value of the same name.
struct LevelWideKey {
    std::string_view name;
    Conversion conversion;
};

inline constexpr LevelWideKey kGroundColourKey{"GF", Conversion::Colour};
inline constexpr LevelWideKey kBuildingCountKey{"anz", Conversion::Integer};
inline constexpr LevelWideKey kFloorTileCountKey{"fnz", Conversion::Integer};
inline constexpr std::array kLevelWideKeys{kGroundColourKey, kBuildingCountKey, kFloorTileCountKey};

// A numbered key: the field name followed by the entry number ("xu1", "xF10"). The
// column picks the field's member, by that name, out of any table or row that has
// one: the level's tables, the visible list, the art generator's rows.
template <typename Column>
struct NumberedKey {
    std::string_view field;
    Column column;
    Conversion conversion;
};
// Spelled out for the browser build's clang, which does not deduce an aggregate's
// template arguments from its fields.
template <typename Column>
NumberedKey(std::string_view, Column, Conversion) -> NumberedKey<Column>;

// Each column gives the row's member itself (decltype(auto) of a parenthesised
// member is a reference to it). The tables keep one key to a line.
// clang-format off

// Calls visit(key) for "xF", "yF", "tF".
template <typename Visit>
constexpr void forEachFloorTileKey(Visit&& visit) {
    constexpr Conversion Integer = Conversion::Integer;
    visit(NumberedKey{"xF",  [](auto& r) -> decltype(auto) { return (r.xF); }, Integer});
    visit(NumberedKey{"yF",  [](auto& r) -> decltype(auto) { return (r.yF); }, Integer});
    visit(NumberedKey{"tF",  [](auto& r) -> decltype(auto) { return (r.tF); }, Integer});
}

// Calls visit(key) for the fifteen keys of a building.
template <typename Visit>
constexpr void forEachBuildingKey(Visit&& visit) {
    constexpr Conversion Integer = Conversion::Integer, Real = Conversion::Real,
                         Colour = Conversion::Colour;
    visit(NumberedKey{"xu",  [](auto& r) -> decltype(auto) { return (r.xu); }, Integer});
    visit(NumberedKey{"yu",  [](auto& r) -> decltype(auto) { return (r.yu); }, Integer});
    visit(NumberedKey{"hu",  [](auto& r) -> decltype(auto) { return (r.hu); }, Integer});
    visit(NumberedKey{"bu",  [](auto& r) -> decltype(auto) { return (r.bu); }, Integer});
    visit(NumberedKey{"tu",  [](auto& r) -> decltype(auto) { return (r.tu); }, Real});
    visit(NumberedKey{"au",  [](auto& r) -> decltype(auto) { return (r.au); }, Real});
    visit(NumberedKey{"tlu", [](auto& r) -> decltype(auto) { return (r.tlu); }, Integer});
    visit(NumberedKey{"tou", [](auto& r) -> decltype(auto) { return (r.tou); }, Integer});
    visit(NumberedKey{"tru", [](auto& r) -> decltype(auto) { return (r.tru); }, Integer});
    visit(NumberedKey{"tuu", [](auto& r) -> decltype(auto) { return (r.tuu); }, Integer});
    visit(NumberedKey{"blu", [](auto& r) -> decltype(auto) { return (r.blu); }, Integer});
    visit(NumberedKey{"bou", [](auto& r) -> decltype(auto) { return (r.bou); }, Integer});
    visit(NumberedKey{"bru", [](auto& r) -> decltype(auto) { return (r.bru); }, Integer});
    visit(NumberedKey{"buu", [](auto& r) -> decltype(auto) { return (r.buu); }, Integer});
    visit(NumberedKey{"du",  [](auto& r) -> decltype(auto) { return (r.du); }, Colour});
}

// clang-format on

}  // namespace quarn
