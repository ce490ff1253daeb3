#include "level/load_level.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/game_error.h"
#include "form/game_state.h"
#include "level/conversions.h"
#include "level/level_keys.h"
#include "level/profile_file.h"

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
        keyLength_ = static_cast<std::size_t>(end - keyBuffer_.data());
        if (const auto found = profile_.find(section_, key())) return *found;

        missingText_ = " Der von ihnen eingegebene ";
        for (const char c : field)
            missingText_ += static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        missingText_ += "-Wert an der Stelle: ";
        missingText_ += std::to_string(number);
        return missingText_;
    }

    // The key of the last value, valid until the next call.
    std::string_view key() const { return {keyBuffer_.data(), keyLength_}; }

private:
    static constexpr std::size_t kMaxFieldLength = 8;

    const ProfileFile& profile_;
    std::string_view section_;
    std::array<char, kMaxFieldLength + 12> keyBuffer_{};
    std::size_t keyLength_ = 0;
    std::string missingText_;
};

// The message for a count the table cannot hold.
std::string capacityErrorText(int32_t count, int32_t capacity, std::string_view what) {
    return "Die Anzahl der " + std::string(what) + " (" + std::to_string(count) +
           ") überschreitet das Maximum (" + std::to_string(capacity) + ")";
}

// The value of a key, converted as the key says.
template <typename Value>
Value converted(Conversion conversion, std::string_view text) {
    if constexpr (std::is_same_v<Value, float>)
        return StrToFloat(text);
    else
        return conversion == Conversion::Colour ? StringToColor(text) : StrToInt(text);
}

class LevelReader {
public:
    LevelReader(const ProfileFile& profile, const LevelProblemReport& report)
        : profile_(profile), report_(report) {}

    // The converted value of a key; with a report, a value that fails is reported
    // and gives 0.
    template <typename Value>
    Value read(std::string_view section, std::string_view key, Conversion conversion,
               std::string_view text) const {
        try {
            return converted<Value>(conversion, text);
        } catch (const GameError& error) {
            if (!report_) throw;
            report_({section, std::string(key), error.what()});
            return Value{};
        }
    }

    int32_t levelWide(const LevelWideKey& key) const {
        return read<int32_t>(kLevelWideSection, key.name, key.conversion,
                             profile_.find(kLevelWideSection, key.name).value_or(kMissingCount));
    }

    // A count refused when the table cannot hold it, before anything is stored;
    // with a report, the table's capacity.
    int32_t count(const LevelWideKey& key, int32_t capacity, std::string_view what) const {
        const int32_t count = levelWide(key);
        if (count <= capacity) return count;
        const std::string message = capacityErrorText(count, capacity, what);
        if (!report_) throw GameError(message);
        report_({kLevelWideSection, std::string(key.name), message});
        return capacity;
    }

    // Entries 1..count of a table, each key of an entry stored as soon as it is read.
    template <typename Table, typename ForEachKey>
    void entries(std::string_view section, int32_t count, Table& table,
                 ForEachKey forEachKey) const {
        NumberedKeys keys(profile_, section);
        for (int32_t n = 1; n <= count; ++n) {
            forEachKey([&](const auto& key) {
                auto& column = key.column(table);
                using Value = typename std::decay_t<decltype(column)>::value_type;
                const std::string_view text = keys.value(key.field, n);
                column[n] = read<Value>(section, keys.key(), key.conversion, text);
            });
        }
    }

private:
    const ProfileFile& profile_;
    const LevelProblemReport& report_;
};

}  // namespace

void readLevel(const ProfileFile& profile, Level& level, const LevelProblemReport& report) {
    const LevelReader reader(profile, report);
    level.GF = reader.levelWide(kGroundColourKey);
    level.anz = reader.count(kBuildingCountKey, kMaxBuildings, "Gebäude");
    level.fnz = reader.count(kFloorTileCountKey, kMaxFloorTiles, "Bodenplatten");
    reader.entries(kFloorTileSection, level.fnz, level.FloorTileTable,
                   [](auto visit) { forEachFloorTileKey(visit); });
    reader.entries(kBuildingSection, level.anz, level.BuildingTable,
                   [](auto visit) { forEachBuildingKey(visit); });
}

void loadLevel() {
    const ProfileFile profile = ProfileFile::open(kLevelGamePath);
    readLevel(profile, game.level);
}

}  // namespace quarn
