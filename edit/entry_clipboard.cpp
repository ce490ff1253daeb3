/*
 * Turns entries into text and back without changing a city: entriesAsText reads fields through the
 * document's fieldText, and entriesOfText gathers lines into NewEntry values, the form
 * CityDocument::add takes. The order of fieldNames ties the two together, as it orders the lines
 * written and gives each text read its slot. Values are cp1252 in the document and UTF-8 in the
 * text, so each direction converts them.
 */
#include "edit/entry_clipboard.h"

#include <map>
#include <optional>
#include <utility>

#include "core/text_encoding.h"
#include "level/key_names.h"
#include "level/level_keys.h"

namespace quarn::edit {

namespace {

std::string_view sectionName(EntryKind kind) {
    return kind == EntryKind::Building ? kBuildingSection : kFloorTileSection;
}

// The text in the code page, or nothing where it has a character the code page lacks.
std::optional<std::string> inCodePage(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = readUtf8Char(utf8, at);
        const std::optional<char> byte = c.valid ? cp1252Byte(c.codePoint) : std::nullopt;
        // One character without a cp1252 byte refuses the whole value, so no shortened text is
        // pasted.
        if (!byte) return std::nullopt;
        out += *byte;
        at += c.length;
    }
    return out;
}

std::optional<std::size_t> fieldIndex(EntryKind kind, std::string_view field) {
    const std::vector<std::string>& names = fieldNames(kind);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameKeyName(field, names[i])) return i;
    return std::nullopt;
}

}  // namespace

std::string entriesAsText(const CityDocument& city, const std::vector<Entry>& entries) {
    std::string text;
    for (const EntryKind kind : {EntryKind::Building, EntryKind::FloorTile}) {
        // The heading waits for the first entry of its kind, so a kind without entries leaves no
        // empty section.
        bool headed = false;
        for (const Entry& entry : entries) {
            if (entry.kind != kind) continue;
            if (!headed) text += "[" + std::string(sectionName(kind)) + "]\r\n";
            headed = true;
            for (const std::string& field : fieldNames(kind))
                if (const auto value = city.fieldText(entry, field))
                    text +=
                        field + std::to_string(entry.number) + "=" + cp1252ToUtf8(*value) + "\r\n";
        }
    }
    return text;
}

std::vector<NewEntry> entriesOfText(std::string_view text) {
    // (kind, number) -> texts; a map keeps buildings before floor tiles, each by number.
    std::map<std::pair<EntryKind, int32_t>, std::vector<std::optional<std::string>>> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a last '\n', end is npos and end + 1 would wrap to 0, giving the same text again
        // without end.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        // Headings are passed over here too: the key alone decides the kind.
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        const std::optional<Entry> entry = entryOfKey(key);
        if (!entry || entry->kind == EntryKind::City) continue;
        const std::optional<std::size_t> field =
            fieldIndex(entry->kind, splitNumberedKey(key).field);
        const std::optional<std::string> value = inCodePage(line.substr(equals + 1));
        if (!field || !value) continue;
        // Reached only with a known field and a usable value, so a refused line creates no entry.
        // The resize leaves unnamed fields as nothing and keeps texts already stored; a repeated
        // key's last usable line wins.
        auto& texts = found[{entry->kind, entry->number}];
        texts.resize(fieldNames(entry->kind).size());
        texts[*field] = *value;
    }
    std::vector<NewEntry> entries;
    for (auto& [where, texts] : found) entries.push_back({where.first, std::move(texts)});
    return entries;
}

}  // namespace quarn::edit
