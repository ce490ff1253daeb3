#include "edit/city_document.h"

#include <algorithm>
#include <utility>

#include "core/game_error.h"
#include "core/text_encoding.h"
#include "level/column_walk.h"
#include "level/conversions.h"
#include "level/key_names.h"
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
    const auto [field, digits] = splitNumberedKey(key);
    if (digits.empty()) {
        for (const LevelWideKey& wide : kLevelWideKeys)
            if (sameKeyName(field, wide.name)) return Entry{};
        return std::nullopt;
    }
    const std::optional<int32_t> number = entryNumberOf(digits);
    if (!number) return std::nullopt;
    for (const EntryKind kind : {EntryKind::Building, EntryKind::FloorTile})
        for (const FieldInfo& info : fieldInfos(kind))
            if (sameKeyName(field, info.name)) return Entry{kind, *number};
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
    readLevel();
}

std::string CityDocument::newCityBytes() {
    return "[Allg]\r\nGF=clBlack\r\nanz=0\r\nfnz=0\r\n\r\n[Untergrund]\r\n\r\n[City]\r\n";
}

void CityDocument::readLevel() {
    clearLevel(*level_);
    failingKeys_.clear();
    startUpError_.clear();
    quarn::readLevel(document_.profile(), *level_, [this](const LevelReadProblem& problem) {
        if (failingKeys_.empty()) startUpError_ = problem.message;
        failingKeys_.push_back(problem.key);
    });
}

void CityDocument::finishChange() {
    document_.endStep();
    readLevel();
}

CityDocument::CornerFields CityDocument::cornerFields(EntryKind kind) const {
    const Buildings& b = level_->BuildingTable;
    const FloorTiles& t = level_->FloorTileTable;
    if (kind == EntryKind::Building) return {fieldOfColumn(b, b.xu), fieldOfColumn(b, b.yu)};
    return {fieldOfColumn(t, t.xF), fieldOfColumn(t, t.yF)};
}

std::pair<int32_t, int32_t> CityDocument::corner(const Entry& entry) const {
    const Buildings& b = level_->BuildingTable;
    const FloorTiles& t = level_->FloorTileTable;
    const auto n = static_cast<std::size_t>(entry.number);
    if (entry.kind == EntryKind::Building) return {b.xu[n], b.yu[n]};
    return {t.xF[n], t.yF[n]};
}

int32_t CityDocument::count(EntryKind kind) const {
    return kind == EntryKind::Building ? level_->anz : level_->fnz;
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
    const auto [xField, yField] = cornerFields(entry.kind);
    document_.setValues(sectionOf(entry.kind), {{keyOf(entry, xField), std::to_string(x)},
                                                {keyOf(entry, yField), std::to_string(y)}});
    finishChange();
}

void CityDocument::resize(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height) {
    const Entry entry{EntryKind::Building, number};
    const Buildings& b = level_->BuildingTable;
    document_.setValues(kBuildingSection,
                        {{keyOf(entry, fieldOfColumn(b, b.xu)), std::to_string(x)},
                         {keyOf(entry, fieldOfColumn(b, b.yu)), std::to_string(y)},
                         {keyOf(entry, fieldOfColumn(b, b.bu)), std::to_string(width)},
                         {keyOf(entry, fieldOfColumn(b, b.hu)), std::to_string(height)}});
    finishChange();
}

// The text is UTF-8, as the page shows it.
std::optional<std::string> CityDocument::addRefusal(EntryKind kind) const {
    const std::string countKey(countKeyOf(kind).name);
    const bool building = kind == EntryKind::Building;
    const std::optional<std::string> countText = fieldText({}, countKey);
    const bool countFails =
        std::find(failingKeys_.begin(), failingKeys_.end(), countKey) != failingKeys_.end();
    if (count(kind) >= capacityOf(kind))
        return "The city holds " + std::to_string(capacityOf(kind)) +
               (building ? " buildings" : " floor tiles") + ", as many as the game reads.";
    if (countFails && countText)
        return std::string(building ? "No building" : "No floor tile") +
               " can be added while the game cannot read their count, " + countKey + "=" +
               cp1252ToUtf8(*countText) + ". Give " + countKey + " a whole number first.";
    return std::nullopt;
}

std::optional<Entry> CityDocument::add(EntryKind kind, const std::vector<std::string>& texts) {
    if (addRefusal(kind)) return std::nullopt;
    const LevelWideKey& countKey = countKeyOf(kind);
    const int32_t number = std::max(count(kind), 0) + 1;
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
    const std::vector<std::string>& names = fieldNames(entry.kind);
    const auto [xField, yField] = cornerFields(entry.kind);
    const auto [x, y] = corner(entry);
    std::vector<std::string> texts;
    for (const std::string& field : names) {
        if (field == xField)
            texts.push_back(std::to_string(x + dx));
        else if (field == yField)
            texts.push_back(std::to_string(y + dy));
        else
            texts.push_back(fieldText(entry, field).value_or(""));
    }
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
    readLevel();
    return true;
}

bool CityDocument::redo() {
    if (!document_.redo()) return false;
    readLevel();
    return true;
}

}  // namespace quarn::edit
