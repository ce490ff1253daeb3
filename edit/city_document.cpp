#include "edit/city_document.h"

#include <algorithm>
#include <charconv>

#include "core/game_error.h"
#include "level/column_walk.h"
#include "level/conversions.h"
#include "level/level_keys.h"
#include "level/load_level.h"

namespace quarn::edit {

namespace {

struct FieldInfo {
    std::string name;
    Conversion conversion;
};

std::vector<FieldInfo> fieldsOf(EntryKind kind) {
    std::vector<FieldInfo> fields;
    auto add = [&fields](const auto& key) {
        fields.push_back({std::string(key.field), key.conversion});
    };
    if (kind == EntryKind::Building) forEachBuildingKey(add);
    if (kind == EntryKind::FloorTile) forEachFloorTileKey(add);
    if (kind == EntryKind::City)
        fields.push_back({std::string(kGroundColourKey.name), kGroundColourKey.conversion});
    return fields;
}

const std::vector<FieldInfo>& fieldInfos(EntryKind kind) {
    static const std::vector<FieldInfo> city = fieldsOf(EntryKind::City);
    static const std::vector<FieldInfo> buildings = fieldsOf(EntryKind::Building);
    static const std::vector<FieldInfo> tiles = fieldsOf(EntryKind::FloorTile);
    return kind == EntryKind::Building ? buildings : kind == EntryKind::FloorTile ? tiles : city;
}

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAscii(x) == foldAscii(y);
           });
}

std::string_view sectionOf(EntryKind kind) {
    return kind == EntryKind::Building    ? kBuildingSection
           : kind == EntryKind::FloorTile ? kFloorTileSection
                                          : kLevelWideSection;
}

const LevelWideKey& countKeyOf(EntryKind kind) {
    return kind == EntryKind::Building ? kBuildingCountKey : kFloorTileCountKey;
}

int32_t capacityOf(EntryKind kind) {
    return kind == EntryKind::Building ? kMaxBuildings : kMaxFloorTiles;
}

std::string keyOf(const Entry& entry, std::string_view field) {
    std::string key(field);
    if (entry.kind != EntryKind::City) key += std::to_string(entry.number);
    return key;
}

const FieldInfo* findField(EntryKind kind, std::string_view field) {
    for (const FieldInfo& info : fieldInfos(kind))
        if (info.name == field) return &info;
    return nullptr;
}

// The game's conversion of a value; raises its error.
void convert(Conversion conversion, std::string_view text) {
    if (conversion == Conversion::Real)
        StrToFloat(text);
    else if (conversion == Conversion::Colour)
        StringToColor(text);
    else
        StrToInt(text);
}

}  // namespace

std::optional<Entry> entryOfKey(std::string_view key) {
    std::size_t digits = key.size();
    while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9') --digits;
    const std::string_view field = key.substr(0, digits), number = key.substr(digits);
    if (number.empty()) {
        for (const LevelWideKey& wide : kLevelWideKeys)
            if (equalFolded(field, wide.name)) return Entry{};
        return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || number.front() == '0')
        return std::nullopt;
    for (const EntryKind kind : {EntryKind::Building, EntryKind::FloorTile})
        for (const FieldInfo& info : fieldInfos(kind))
            if (equalFolded(field, info.name)) return Entry{kind, value};
    return std::nullopt;
}

const std::vector<std::string>& fieldNames(EntryKind kind) {
    static const auto namesOf = [](EntryKind of) {
        std::vector<std::string> names;
        for (const FieldInfo& info : fieldInfos(of)) names.push_back(info.name);
        return names;
    };
    static const std::vector<std::string> city = namesOf(EntryKind::City);
    static const std::vector<std::string> buildings = namesOf(EntryKind::Building);
    static const std::vector<std::string> tiles = namesOf(EntryKind::FloorTile);
    return kind == EntryKind::Building ? buildings : kind == EntryKind::FloorTile ? tiles : city;
}

CityDocument::CityDocument(std::string fileBytes) : document_(std::move(fileBytes)) {
    readCity();
}

std::string CityDocument::newCityBytes() {
    return "[Allg]\r\nGF=clBlack\r\nanz=0\r\nfnz=0\r\n\r\n[Untergrund]\r\n\r\n[City]\r\n";
}

void CityDocument::readCity() {
    city_.GF = city_.anz = city_.fnz = 0;
    for (auto* column : {&city_.floorTiles->xF, &city_.floorTiles->yF, &city_.floorTiles->tF})
        column->fill(0);
    forEachColumn(*city_.buildings, [](auto& column) { column.fill({}); });
    city_.failingKeys.clear();
    city_.startUpError.clear();
    readLevel(document_.profile(),
              {city_.GF, city_.anz, city_.fnz, *city_.floorTiles, *city_.buildings},
              [this](const LevelReadProblem& problem) {
                  if (city_.failingKeys.empty()) city_.startUpError = problem.message;
                  city_.failingKeys.push_back(problem.key);
              });
}

void CityDocument::finishChange() {
    document_.endStep();
    readCity();
}

int32_t CityDocument::count(EntryKind kind) const {
    return kind == EntryKind::Building ? city_.anz : city_.fnz;
}

std::optional<std::string> CityDocument::fieldText(const Entry& entry,
                                                   std::string_view field) const {
    const auto found = document_.profile().find(sectionOf(entry.kind), keyOf(entry, field));
    if (!found) return std::nullopt;
    return std::string(*found);
}

std::optional<std::string> CityDocument::setField(const Entry& entry, std::string_view field,
                                                  std::string_view text) {
    const FieldInfo* info = findField(entry.kind, field);
    if (!info) return "no such field: " + std::string(field);
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return std::string("a value stands on one line");
    try {
        convert(info->conversion, text);
        const std::string key = keyOf(entry, field);
        document_.setValues(sectionOf(entry.kind), {{key, std::string(text)}});
        // What the game reads back from the line, quotes and blanks as they stand.
        convert(info->conversion,
                document_.profile().find(sectionOf(entry.kind), key).value_or(""));
    } catch (const GameError& error) {
        document_.discardStep();
        return std::string(error.what());
    }
    finishChange();
    return std::nullopt;
}

void CityDocument::moveTo(const Entry& entry, int32_t x, int32_t y) {
    const std::vector<std::string>& names = fieldNames(entry.kind);
    // The first two fields of both kinds are the corner's x and y.
    document_.setValues(sectionOf(entry.kind), {{keyOf(entry, names[0]), std::to_string(x)},
                                                {keyOf(entry, names[1]), std::to_string(y)}});
    finishChange();
}

void CityDocument::resize(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height) {
    const Entry entry{EntryKind::Building, number};
    document_.setValues(kBuildingSection, {{keyOf(entry, "xu"), std::to_string(x)},
                                           {keyOf(entry, "yu"), std::to_string(y)},
                                           {keyOf(entry, "bu"), std::to_string(width)},
                                           {keyOf(entry, "hu"), std::to_string(height)}});
    finishChange();
}

std::optional<Entry> CityDocument::add(EntryKind kind, const std::vector<std::string>& texts) {
    const LevelWideKey& countKey = countKeyOf(kind);
    if (std::find(city_.failingKeys.begin(), city_.failingKeys.end(), countKey.name) !=
        city_.failingKeys.end())
        return std::nullopt;
    const int32_t number = std::max(count(kind), 0) + 1;
    if (number > capacityOf(kind)) return std::nullopt;
    const Entry entry{kind, number};
    std::vector<KeyValue> values;
    const std::vector<std::string>& names = fieldNames(kind);
    for (std::size_t i = 0; i < names.size() && i < texts.size(); ++i)
        values.push_back({keyOf(entry, names[i]), texts[i]});
    document_.setValues(sectionOf(kind), values);
    document_.setValues(kLevelWideSection, {{std::string(countKey.name), std::to_string(number)}});
    finishChange();
    return entry;
}

std::optional<Entry> CityDocument::duplicate(const Entry& entry, int32_t dx, int32_t dy) {
    std::vector<std::string> texts;
    for (const std::string& field : fieldNames(entry.kind))
        texts.push_back(fieldText(entry, field).value_or(""));
    const int32_t x = entry.kind == EntryKind::Building ? city_.buildings->xu[entry.number]
                                                        : city_.floorTiles->xF[entry.number];
    const int32_t y = entry.kind == EntryKind::Building ? city_.buildings->yu[entry.number]
                                                        : city_.floorTiles->yF[entry.number];
    texts[0] = std::to_string(x + dx);
    texts[1] = std::to_string(y + dy);
    return add(entry.kind, texts);
}

void CityDocument::remove(const Entry& entry) {
    const int32_t last = count(entry.kind);
    if (entry.number < 1 || entry.number > last) return;
    const std::string_view section = sectionOf(entry.kind);
    std::vector<KeyValue> moved;
    std::vector<std::string> gone;
    for (int32_t number = entry.number; number < last; ++number) {
        for (const std::string& field : fieldNames(entry.kind)) {
            const Entry next{entry.kind, number + 1};
            if (const auto text = fieldText(next, field))
                moved.push_back({keyOf({entry.kind, number}, field), *text});
            else
                gone.push_back(keyOf({entry.kind, number}, field));
        }
    }
    for (const std::string& field : fieldNames(entry.kind))
        gone.push_back(keyOf({entry.kind, last}, field));
    document_.setValues(section, moved);
    document_.removeKeys(section, gone);
    document_.setValues(kLevelWideSection,
                        {{std::string(countKeyOf(entry.kind).name), std::to_string(last - 1)}});
    finishChange();
}

bool CityDocument::undo() {
    if (!document_.undo()) return false;
    readCity();
    return true;
}

bool CityDocument::redo() {
    if (!document_.redo()) return false;
    readCity();
    return true;
}

}  // namespace quarn::edit
