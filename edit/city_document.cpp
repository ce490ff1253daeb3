/*
 * Edits the text of a city's level file and keeps the level read from that text beside it. An edit
 * writes keys into the document, closes the step and reads the whole level again, so the tables,
 * the counts and the list of failing keys follow the text and are not changed by hand. Buildings
 * and floor tiles are numbered from 1 without gaps: the number is part of each key, and a count in
 * the level-wide section says how many there are. Adding and removing must therefore keep keys and
 * count in step. Undo and redo change the text and then read the level in the same way.
 */
#include "edit/city_document.h"

#include <algorithm>
#include <cstdint>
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

// A field's key without its number, and the conversion its value must pass.
struct FieldInfo {
    std::string name;
    Conversion conversion;
};

// The order of the key lists is kept, because the texts of a new entry are matched to the fields
// by position. For the city only the ground colour is a field, so setField refuses the two counts.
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

// Built once, on first use, and kept until the program ends, so the pointers that findField
// returns into these lists stay valid.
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

// Knows only the two numbered kinds: the city would get the floor tiles' key, so callers rule it
// out first. The same holds for capacityOf, count and corner.
const LevelWideKey& countKeyOf(EntryKind kind) {
    return kind == EntryKind::Building ? kBuildingCountKey : kFloorTileCountKey;
}

int32_t capacityOf(EntryKind kind) {
    return kind == EntryKind::Building ? kMaxBuildings : kMaxFloorTiles;
}

// Field F of entry 3 becomes F3; the city's keys carry no number.
std::string keyOf(const Entry& entry, std::string_view field) {
    std::string key(field);
    if (entry.kind != EntryKind::City) key += std::to_string(entry.number);
    return key;
}

// Compares exactly, unlike entryOfKey, so a field must be spelt as fieldNames gives it.
const FieldInfo* findField(EntryKind kind, std::string_view field) {
    for (const FieldInfo& info : fieldInfos(kind))
        if (info.name == field) return &info;
    return nullptr;
}

// A coordinate moved by a step, held within the range of the game's integers.
int32_t movedWithin(int32_t at, int32_t step) {
    // Added in 64 bits, since the sum of two 32-bit numbers can overflow: 2147483647 moved by 10
    // stays at 2147483647.
    const int64_t moved = int64_t{at} + step;
    return static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
}

// The game's conversion of a value; raises its error.
void convert(Conversion conversion, std::string_view text) {
    // The converted values are dropped; only the exception matters here. Whatever is neither real
    // nor colour is checked as an integer.
    if (conversion == Conversion::Real)
        StrToFloat(text);
    else if (conversion == Conversion::Colour)
        StringToColor(text);
    else
        StrToInt(text);
}

}  // namespace

// A key without digits can only be one of the level-wide keys, and the default Entry stands for
// the city. The number is not compared with the count, so the result may name an entry that the
// city does not hold.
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

// The same order as fieldInfos; the first text of a new entry belongs to the first name here.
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

// Both counts are written as 0, so the first entry added gets number 1.
std::string CityDocument::newCityBytes() {
    return "[Allg]\r\nGF=clBlack\r\nanz=0\r\nfnz=0\r\n\r\n[Untergrund]\r\n\r\n[City]\r\n";
}

// Problems in the file do not stop the reading; they are collected. The old level and the old
// problems are cleared first, because the callback only appends.
void CityDocument::readLevel() {
    clearLevel(*level_);
    failingKeys_.clear();
    startUpError_.clear();
    quarn::readLevel(document_.profile(), *level_, [this](const LevelReadProblem& problem) {
        // The empty list marks the first problem, so the message must be stored before the key is
        // pushed. Later problems add only their keys.
        if (failingKeys_.empty()) startUpError_ = problem.message;
        failingKeys_.push_back(problem.key);
    });
}

// Ends every change. What was written to the document since the last step becomes one step for
// undo, and the level is read only after that, so code running before this call still sees the old
// tables and counts.
void CityDocument::finishChange() {
    document_.endStep();
    readLevel();
}

// Asks the table for the field names that belong to the corner columns, so the key names are not
// spelt out a second time here.
CityDocument::CornerFields CityDocument::cornerFields(EntryKind kind) const {
    const Buildings& b = level_->BuildingTable;
    const FloorTiles& t = level_->FloorTileTable;
    if (kind == EntryKind::Building) return {fieldOfColumn(b, b.xu), fieldOfColumn(b, b.yu)};
    return {fieldOfColumn(t, t.xF), fieldOfColumn(t, t.yF)};
}

// Gives the numbers as the level reader converted them, not the text in the file. The entry's
// number indexes the columns directly and must lie within the table.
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

// The text as it stands in the file, even when the game cannot convert it; nothing when the key is
// missing. The copy does not depend on later edits of the document.
std::optional<std::string> CityDocument::fieldText(const Entry& entry,
                                                   std::string_view field) const {
    const auto found = document_.profile().find(sectionOf(entry.kind), keyOf(entry, field));
    if (!found) return std::nullopt;
    return std::string(*found);
}

// Returns nothing on success and otherwise the reason for the refusal.
std::optional<std::string> CityDocument::setField(const Entry& entry, std::string_view field,
                                                  std::string_view text) {
    const FieldInfo* info = findField(entry.kind, field);
    if (!info) return "no such field: " + std::string(field);
    // A line break would end the value and start another line of the file.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return std::string("a value stands on one line");
    try {
        // A text that fails here has not touched the document yet.
        convert(info->conversion, text);
        const std::string key = keyOf(entry, field);
        document_.setValues(sectionOf(entry.kind), {{key, std::string(text)}});
        // What the game reads back from the line, quotes and blanks as they stand.
        convert(info->conversion,
                document_.profile().find(sectionOf(entry.kind), key).value_or(""));
    } catch (const GameError& error) {
        // Drops the value if it was already written. The level was not read again in between, so
        // it still matches the text.
        document_.discardStep();
        return std::string(error.what());
    }
    finishChange();
    return std::nullopt;
}

// Both coordinates are written in one step, so a single undo brings the entry back.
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
    // The default entry leads to the level-wide section and a key without a number.
    const std::optional<std::string> countText = fieldText({}, countKey);
    const bool countFails =
        std::find(failingKeys_.begin(), failingKeys_.end(), countKey) != failingKeys_.end();
    // Tested before the failing count, so a full city gets this message.
    if (count(kind) >= capacityOf(kind))
        return "The city holds " + std::to_string(capacityOf(kind)) +
               (building ? " buildings" : " floor tiles") + ", as many as the game reads.";
    // A count that cannot be read gives no number to continue from. A missing count key is no
    // obstacle, because writeEntry sets it.
    if (countFails && countText)
        return std::string(building ? "No building" : "No floor tile") +
               " can be added while the game cannot read their count, " + countKey + "=" +
               cp1252ToUtf8(*countText) + ". Give " + countKey + " a whole number first.";
    return std::nullopt;
}

// A negative count is taken as 0, so the room is never more than the capacity.
int32_t CityDocument::room(EntryKind kind) const {
    return addRefusal(kind) ? 0 : capacityOf(kind) - std::max(count(kind), 0);
}

// Every text given here is written, even an empty one; only the form with optional texts can leave
// a field out.
std::optional<Entry> CityDocument::add(EntryKind kind, const std::vector<std::string>& texts) {
    NewEntry entry{kind, {}};
    for (const std::string& text : texts) entry.texts.emplace_back(text);
    const auto added = add(std::vector<NewEntry>{entry});
    if (!added) return std::nullopt;
    return added->front();
}

// All or nothing: the city, an empty list, or more entries of a kind than there is room for are
// refused before anything is written.
std::optional<std::vector<Entry>> CityDocument::add(const std::vector<NewEntry>& entries) {
    const auto wanted = [&entries](EntryKind kind) {
        return std::count_if(entries.begin(), entries.end(),
                             [kind](const NewEntry& entry) { return entry.kind == kind; });
    };
    if (entries.empty() || wanted(EntryKind::City) > 0 ||
        wanted(EntryKind::Building) > room(EntryKind::Building) ||
        wanted(EntryKind::FloorTile) > room(EntryKind::FloorTile))
        return std::nullopt;
    // Numbers are counted here because the level keeps its old counts until finishChange. With 4
    // buildings and 7 tiles, adding building, tile, building gives the numbers 5, 8 and 6.
    int32_t counts[2] = {std::max(count(EntryKind::Building), 0),
                         std::max(count(EntryKind::FloorTile), 0)};
    std::vector<Entry> added;
    for (const NewEntry& entry : entries) {
        added.push_back({entry.kind, ++counts[entry.kind == EntryKind::Building ? 0 : 1]});
        writeEntry(added.back(), entry.texts);
    }
    finishChange();
    return added;
}

// Texts beyond the last field are ignored, and a field with no text gets no key.
void CityDocument::writeEntry(const Entry& entry,
                              const std::vector<std::optional<std::string>>& texts) {
    std::vector<KeyValue> values;
    const std::vector<std::string>& names = fieldNames(entry.kind);
    for (std::size_t i = 0; i < names.size() && i < texts.size(); ++i)
        if (texts[i]) values.push_back({keyOf(entry, names[i]), *texts[i]});
    document_.setValues(sectionOf(entry.kind), values);
    // The entry's own number becomes the count, which is right only because entries are added in
    // rising order directly after the last one.
    document_.setValues(kLevelWideSection,
                        {{std::string(countKeyOf(entry.kind).name), std::to_string(entry.number)}});
}

// Only the corner is written anew, from the converted numbers. The other fields are copied as raw
// text, so their spelling stays and a missing field stays missing.
NewEntry CityDocument::movedCopy(const Entry& entry, int32_t dx, int32_t dy) const {
    const auto [xField, yField] = cornerFields(entry.kind);
    const auto [x, y] = corner(entry);
    NewEntry copy{entry.kind, {}};
    for (const std::string& field : fieldNames(entry.kind)) {
        if (field == xField)
            copy.texts.emplace_back(std::to_string(movedWithin(x, dx)));
        else if (field == yField)
            copy.texts.emplace_back(std::to_string(movedWithin(y, dy)));
        else
            copy.texts.push_back(fieldText(entry, field));
    }
    return copy;
}

std::optional<Entry> CityDocument::duplicate(const Entry& entry, int32_t dx, int32_t dy) {
    const auto added = duplicate(std::vector<Entry>{entry}, dx, dy);
    if (!added) return std::nullopt;
    return added->front();
}

// All copies are made before the first is written. They form one step, and if they do not all fit
// none is added.
std::optional<std::vector<Entry>> CityDocument::duplicate(const std::vector<Entry>& entries,
                                                          int32_t dx, int32_t dy) {
    std::vector<NewEntry> copies;
    for (const Entry& entry : entries) copies.push_back(movedCopy(entry, dx, dy));
    return add(copies);
}

// Corners come from the level, which is not read again inside the loop, so an entry listed twice
// still moves once: from 10 by 5, both passes write 15. The city and numbers outside the count are
// skipped.
void CityDocument::moveBy(const std::vector<Entry>& entries, int32_t dx, int32_t dy) {
    for (const Entry& entry : entries) {
        if (entry.kind == EntryKind::City || entry.number < 1 || entry.number > count(entry.kind))
            continue;
        const auto [xField, yField] = cornerFields(entry.kind);
        const auto [x, y] = corner(entry);
        document_.setValues(sectionOf(entry.kind),
                            {{keyOf(entry, xField), std::to_string(movedWithin(x, dx))},
                             {keyOf(entry, yField), std::to_string(movedWithin(y, dy))}});
    }
    finishChange();
}

void CityDocument::remove(const Entry& entry) {
    remove(std::vector<Entry>{entry});
}

// One step for all entries. With 5 buildings, removing 2 and 4 first takes out 4 with 5 as the
// last, then 2 with 4 as the last, and leaves 3.
void CityDocument::remove(std::vector<Entry> entries) {
    // From the last down, so that each removal leaves the numbers still to go as they were.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.number > b.number;
    });
    // The sort has put equal entries side by side. A repeated entry would otherwise also remove
    // the one that had just moved into its number.
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    // Tracked here because the level shows the old counts until finishChange.
    int32_t lasts[2] = {count(EntryKind::Building), count(EntryKind::FloorTile)};
    for (const Entry& entry : entries) {
        if (entry.kind == EntryKind::City) continue;
        int32_t& last = lasts[entry.kind == EntryKind::Building ? 0 : 1];
        if (entry.number < 1 || entry.number > last) continue;
        removeFrom(entry, last--);
    }
    finishChange();
}

// Closes the gap by moving each later entry down by one. Removing 2 of 4 gives number 2 the fields
// of 3 and number 3 those of 4, drops the keys of 4 and sets the count to 3. For the last entry
// the loop does not run and only its own keys go.
void CityDocument::removeFrom(const Entry& entry, int32_t last) {
    const std::string_view section = sectionOf(entry.kind);
    std::vector<KeyValue> moved;
    std::vector<std::string> gone;
    for (int32_t number = entry.number; number < last; ++number) {
        for (const std::string& field : fieldNames(entry.kind)) {
            const Entry next{entry.kind, number + 1};
            // A field that the next entry lacks must be deleted from the lower number, or the old
            // value would stay and mix into the moved entry.
            if (const auto text = fieldText(next, field))
                moved.push_back({keyOf({entry.kind, number}, field), *text});
            else
                gone.push_back(keyOf({entry.kind, number}, field));
        }
    }
    for (const std::string& field : fieldNames(entry.kind))
        gone.push_back(keyOf({entry.kind, last}, field));
    // All texts were collected above before this first write, so no entry is copied from one
    // already overwritten. No key is in both lists.
    document_.setValues(section, moved);
    document_.removeKeys(section, gone);
    document_.setValues(kLevelWideSection,
                        {{std::string(countKeyOf(entry.kind).name), std::to_string(last - 1)}});
}

// With nothing to undo the level stays as it is; otherwise the text has changed beneath it and it
// must be read again. The same goes for redo.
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
