#include "level/load_level.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "level/conversions.h"
#include "level/level_keys.h"
#include "level/level_tables.h"
#include "level/profile_file.h"
#include "platform/game_error.h"

namespace quarn {

namespace {

// The default of the level-wide keys: a text that never converts.
constexpr std::string_view kMissingCount = "urzkma";

// Values of the numbered keys "xu1", "xF10", ... of one section. A missing key
// reads as a text that names the key and its number and never converts.
class NumberedKeys {
public:
    NumberedKeys(const ProfileFile& profile, std::string_view section)
        : profile_(profile), section_(section) {}

    // The text stays valid until the next call.
    std::string_view value(std::string_view field, int32_t number) {
        const std::size_t fieldLength = field.copy(keyBuffer_.data(), kMaxFieldLength);
        const char* end = std::to_chars(keyBuffer_.data() + fieldLength,
                                        keyBuffer_.data() + keyBuffer_.size(), number)
                              .ptr;
        const std::string_view key(keyBuffer_.data(),
                                   static_cast<std::size_t>(end - keyBuffer_.data()));
        if (const auto found = profile_.find(section_, key)) return *found;

        missingText_ = " Der von ihnen eingegebene ";
        for (const char c : field)
            missingText_ += static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        missingText_ += "-Wert an der Stelle: ";
        missingText_ += std::to_string(number);
        return missingText_;
    }

private:
    static constexpr std::size_t kMaxFieldLength = 8;

    const ProfileFile& profile_;
    std::string_view section_;
    std::array<char, kMaxFieldLength + 12> keyBuffer_{};
    std::string missingText_;
};

// Refuses a count the table cannot hold, before anything is stored.
void checkCapacity(int32_t count, int32_t capacity, std::string_view what) {
    if (count <= capacity) return;
    throw GameError("Die Anzahl der " + std::string(what) + " (" + std::to_string(count) +
                    ") überschreitet das Maximum (" + std::to_string(capacity) + ")");
}

// The value of a key, converted as the key says.
template <typename Value>
Value converted(Conversion conversion, std::string_view text) {
    if constexpr (std::is_same_v<Value, float>)
        return StrToFloat(text);
    else
        return conversion == Conversion::Colour ? StringToColor(text) : StrToInt(text);
}

int32_t readLevelWide(const ProfileFile& profile, const LevelWideKey& key) {
    return converted<int32_t>(key.conversion,
                              profile.ReadString(kLevelWideSection, key.name, kMissingCount));
}

// Entries 1..count of a table, each key of an entry stored as soon as it is read.
template <typename Table, typename ForEachKey>
void readEntries(const ProfileFile& profile, std::string_view section, int32_t count, Table& table,
                 ForEachKey forEachKey) {
    NumberedKeys keys(profile, section);
    for (int32_t n = 1; n <= count; ++n) {
        forEachKey([&](const auto& key) {
            auto& column = key.column(table);
            column[n] = converted<typename std::decay_t<decltype(column)>::value_type>(
                key.conversion, keys.value(key.field, n));
        });
    }
}

}  // namespace

void loadLevel() {
    const ProfileFile profile = ProfileFile::open("levels\\test.ini");
    GF = readLevelWide(profile, kGroundColourKey);

    const int32_t buildingCount = readLevelWide(profile, kBuildingCountKey);
    checkCapacity(buildingCount, kMaxBuildings, "Gebäude");
    anz = buildingCount;

    const int32_t floorTileCount = readLevelWide(profile, kFloorTileCountKey);
    checkCapacity(floorTileCount, kMaxFloorTiles, "Bodenplatten");
    fnz = floorTileCount;

    readEntries(profile, kFloorTileSection, fnz, FloorTileTable,
                [](auto visit) { forEachFloorTileKey(visit); });
    readEntries(profile, kBuildingSection, anz, BuildingTable,
                [](auto visit) { forEachBuildingKey(visit); });
}

}  // namespace quarn
