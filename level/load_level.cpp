#include "level/load_level.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "level/conversions.h"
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

void readFloorTiles(const ProfileFile& profile) {
    NumberedKeys keys(profile, "Untergrund");
    FloorTiles& tiles = FloorTileTable;
    for (int32_t n = 1; n <= fnz; ++n) {
        tiles.xF[n] = StrToInt(keys.value("xF", n));
        tiles.yF[n] = StrToInt(keys.value("yF", n));
        tiles.tF[n] = StrToInt(keys.value("tF", n));
    }
}

void readBuildings(const ProfileFile& profile) {
    NumberedKeys keys(profile, "City");
    Buildings& b = BuildingTable;
    for (int32_t n = 1; n <= anz; ++n) {
        b.xu[n] = StrToInt(keys.value("xu", n));
        b.yu[n] = StrToInt(keys.value("yu", n));
        b.hu[n] = StrToInt(keys.value("hu", n));
        b.bu[n] = StrToInt(keys.value("bu", n));
        b.tu[n] = StrToFloat(keys.value("tu", n));
        b.au[n] = StrToFloat(keys.value("au", n));
        b.tlu[n] = StrToInt(keys.value("tlu", n));
        b.tou[n] = StrToInt(keys.value("tou", n));
        b.tru[n] = StrToInt(keys.value("tru", n));
        b.tuu[n] = StrToInt(keys.value("tuu", n));
        b.blu[n] = StrToInt(keys.value("blu", n));
        b.bou[n] = StrToInt(keys.value("bou", n));
        b.bru[n] = StrToInt(keys.value("bru", n));
        b.buu[n] = StrToInt(keys.value("buu", n));
        b.du[n] = StringToColor(keys.value("du", n));
    }
}

}  // namespace

void loadLevel() {
    const ProfileFile profile = ProfileFile::open("levels\\test.ini");
    GF = StringToColor(profile.ReadString("Allg", "GF", kMissingCount));

    const int32_t buildingCount = StrToInt(profile.ReadString("Allg", "anz", kMissingCount));
    checkCapacity(buildingCount, kMaxBuildings, "Gebäude");
    anz = buildingCount;

    const int32_t floorTileCount = StrToInt(profile.ReadString("Allg", "fnz", kMissingCount));
    checkCapacity(floorTileCount, kMaxFloorTiles, "Bodenplatten");
    fnz = floorTileCount;

    readFloorTiles(profile);
    readBuildings(profile);
}

}  // namespace quarn
