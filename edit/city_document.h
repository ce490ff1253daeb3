#pragma once
// A city being edited: its level document, and the level as the game's own reader
// reads that document, read again after every change. Buildings and floor tiles
// are added, duplicated, moved, changed and deleted by their numbers and keys, and
// a value the game would not read is refused with the game's own message.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/level_document.h"
#include "form/level.h"

namespace quarn::edit {

enum class EntryKind { City, Building, FloorTile };

// A building or floor tile by its number (from 1), or the city itself (number 0).
struct Entry {
    EntryKind kind = EntryKind::City;
    int32_t number = 0;
    bool operator==(const Entry&) const = default;
};

// The entry a key of the level file belongs to ("xu12": building 12; "GF": the city),
// whatever the case of its letters; nothing for a key the game never reads.
std::optional<Entry> entryOfKey(std::string_view key);

// The field names of an entry's kind, in the order the game reads them.
const std::vector<std::string>& fieldNames(EntryKind kind);

// A building or floor tile to add: the texts of its fields in fieldNames' order
// (cp1252), nothing for a field its lines leave out.
struct NewEntry {
    EntryKind kind = EntryKind::Building;
    std::vector<std::optional<std::string>> texts;
};

class CityDocument {
public:
    explicit CityDocument(std::string fileBytes);

    // A city with no buildings and no floor tiles.
    static std::string newCityBytes();

    const LevelDocument& document() const { return document_; }
    // The level as the game reads the document, a value that fails read as 0 and
    // counts past the tables' capacity read up to it.
    const Level& level() const { return *level_; }
    // The keys whose values the game would stop at, as the reader looks them up.
    const std::vector<std::string>& failingKeys() const { return failingKeys_; }
    // The error the game's start-up stops with at the first of them; empty when the
    // game reads every value.
    const std::string& startUpError() const { return startUpError_; }

    // The text of a field as the game reads it (code page 1252), nothing when missing.
    std::optional<std::string> fieldText(const Entry& entry, std::string_view field) const;

    // Sets a field to a text as typed (ASCII); returns the game's message for a value
    // it would not read, and then changes nothing.
    std::optional<std::string> setField(const Entry& entry, std::string_view field,
                                        std::string_view text);
    // Moves a building's or floor tile's top-left corner.
    void moveTo(const Entry& entry, int32_t x, int32_t y);
    // Gives a building a new footprint: its corner and its extents along x and y.
    void resize(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height);
    // What stops a building or floor tile from being added, in words for the city
    // maker: a full table, or a count the game cannot read; nothing when one can be.
    std::optional<std::string> addRefusal(EntryKind kind) const;
    // How many more buildings or floor tiles can be added; 0 where addRefusal names a
    // reason.
    int32_t room(EntryKind kind) const;
    // A building or floor tile after the last, with its fields as given in the order
    // fieldNames names them; nothing when addRefusal names a reason. A count the file
    // lacks is written with the first addition.
    std::optional<Entry> add(EntryKind kind, const std::vector<std::string>& texts);
    // Buildings and floor tiles after the last of their kinds, in one step; nothing
    // unless there is room for them all.
    std::optional<std::vector<Entry>> add(const std::vector<NewEntry>& entries);
    // A copy of an entry after the last, its corner moved by (dx, dy).
    std::optional<Entry> duplicate(const Entry& entry, int32_t dx, int32_t dy);
    // Copies of entries after the last of their kinds, their corners moved by
    // (dx, dy), in one step; nothing unless there is room for them all.
    std::optional<std::vector<Entry>> duplicate(const std::vector<Entry>& entries, int32_t dx,
                                                int32_t dy);
    // Moves the corners of entries by (dx, dy) in one step, each within the range of
    // the game's integers.
    void moveBy(const std::vector<Entry>& entries, int32_t dx, int32_t dy);
    // Removes an entry; those after it move up by one.
    void remove(const Entry& entry);
    // Removes entries in one step; those after each move up.
    void remove(std::vector<Entry> entries);

    bool undo();
    bool redo();
    bool canUndo() const { return document_.canUndo(); }
    bool canRedo() const { return document_.canRedo(); }

private:
    // Closes the step of a change and reads the city again.
    void finishChange();
    void readLevel();
    int32_t count(EntryKind kind) const;
    // What add, duplicate and remove write, without closing the step: an entry as
    // number `number`, and the removal of one from a table of `last` entries.
    void writeEntry(const Entry& entry, const std::vector<std::optional<std::string>>& texts);
    void removeFrom(const Entry& entry, int32_t last);
    // A copy of an entry's fields, its corner moved by (dx, dy).
    NewEntry movedCopy(const Entry& entry, int32_t dx, int32_t dy) const;
    // The fields of a building's or floor tile's top-left corner, and where it stands.
    struct CornerFields {
        std::string_view x;
        std::string_view y;
    };
    CornerFields cornerFields(EntryKind kind) const;
    std::pair<int32_t, int32_t> corner(const Entry& entry) const;

    LevelDocument document_;
    std::unique_ptr<Level> level_ = std::make_unique<Level>();
    std::vector<std::string> failingKeys_;
    std::string startUpError_;
};

}  // namespace quarn::edit
