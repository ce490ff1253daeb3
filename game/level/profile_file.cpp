#include "level/profile_file.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <utility>

#include "core/game_path.h"
#include "level/key_names.h"
#include "level/profile_text.h"

namespace quarn {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a over the case-folded bytes, continuing from a previous hash.
std::uint64_t hashFolded(std::string_view text, std::uint64_t hash = kFnvOffset) {
    for (const char c : text) {
        hash ^= foldKeyChar(c);
        hash *= kFnvPrime;
    }
    return hash;
}

// The hash a section's keys continue from. The length goes in too, so that
// ("ab", "c") and ("a", "bc") start apart.
std::uint64_t sectionHash(std::string_view section) {
    return (hashFolded(section) ^ section.size()) * kFnvPrime;
}

std::uint64_t keyHash(std::uint64_t sectionState, std::string_view key) {
    const std::uint64_t hash = hashFolded(key, sectionState);
    return hash ^ (hash >> 29);  // the slot index takes the low bits
}

struct SectionHash {
    std::size_t operator()(std::string_view name) const noexcept { return hashFolded(name); }
};
struct SectionEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return sameKeyName(a, b);
    }
};

// Blanks are the space and the tab, and three characters that Windows' profile
// reader drops with them: the vertical tab, the form feed, and Ctrl-Z, the end-of-file
// mark that old DOS editors write after the last line ("xu1=12" followed by Ctrl-Z
// reads as 12). A level file saved by such an editor plays on Windows, so it reads
// the same here.
constexpr char kCtrlZ = '\x1A';
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == kCtrlZ;
}

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Drops the blanks at both ends; notes in controlBlanks the kinds of control blank
// dropped.
std::string_view trimBlanks(std::string_view text, uint8_t& controlBlanks) {
    const auto note = [&controlBlanks](char c) {
        controlBlanks |= ProfileFile::controlBlankBit(c);
    };
    while (!text.empty() && isBlank(text.front())) {
        note(text.front());
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        note(text.back());
        text.remove_suffix(1);
    }
    return text;
}

// One pair of matching quotes around a value does not belong to it, as in the
// Windows reader: "-1969" and '-1969' read as -1969, while a lone quote, or two
// that differ, stay.
std::string_view withoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

ProfileFile ProfileFile::open(std::string_view gamePath) {
    return ProfileFile(readGameFile(gamePath).value_or(std::string{}));
}

ProfileFile::ProfileFile(std::string text) : text_(profileTextInCodePage(std::move(text))) {
    buildIndex();
}

// The section that the lines being read are in.
struct ProfileFile::SectionReading {
    std::unordered_map<std::string_view, int32_t, SectionHash, SectionEqual> firstLines;
    std::string_view section;
    std::uint64_t sectionState = 0;
    bool inSection = false;   // false before the first section and in a repeated one
    int32_t sectionLine = 0;  // of the section that counts, 0 before the first
};

// Out of line: the browser compiles the reader's loop again, optimised, while it
// reads a level's thousands of keys, and the sections' map would make that compile
// several times as large.
[[gnu::noinline]] void ProfileFile::readSectionLine(SectionReading& reading, std::string_view name,
                                                    int32_t line, uint8_t controlBlanks) {
    reading.section = name;
    reading.sectionState = sectionHash(name);
    const auto [first, isNew] = reading.firstLines.emplace(name, line);
    reading.inSection = isNew;
    reading.sectionLine = first->second;
    if (isNew) {
        sections_.push_back({name, line});
        noteControlBlanks({name, {}, line, controlBlanks, true});
    } else {
        ignored_.push_back({Ignored::RepeatedSection, name, name, line, reading.sectionLine});
    }
}

void ProfileFile::buildIndex() {
    SectionReading reading;
    const std::string_view text = text_;
    reserveFor(static_cast<std::size_t>(std::count(text.begin(), text.end(), '=')));
    auto lineStart = text.begin();
    int32_t lineNumber = 1;
    while (lineStart < text.end()) {
        const auto lineEnd = std::find_if(lineStart, text.end(), isLineEnd);
        uint8_t controlBlanks = 0;
        const std::string_view line =
            trimBlanks(text.substr(static_cast<std::size_t>(lineStart - text.begin()),
                                   static_cast<std::size_t>(lineEnd - lineStart)),
                       controlBlanks);
        const int32_t number = lineNumber;
        // "\r\n" ends one line: its '\r' leaves an empty line that the '\n' ends.
        if (lineEnd != text.end() &&
            (*lineEnd == '\n' || lineEnd + 1 == text.end() || lineEnd[1] != '\n'))
            ++lineNumber;
        lineStart = lineEnd == text.end() ? lineEnd : lineEnd + 1;

        if (line.starts_with('[')) {
            const std::size_t closing = line.rfind(']');
            if (closing != std::string_view::npos) {
                // Named first: trimming the name adds to controlBlanks.
                const std::string_view name =
                    trimBlanks(line.substr(1, closing - 1), controlBlanks);
                readSectionLine(reading, name, number, controlBlanks);
                continue;
            }
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            // A line of text in a section names a key without a value: Windows' reader
            // reads that key as missing from then on, and passes over a later line that
            // gives it one. Of a city made there, the same keys count here.
            if (reading.inSection && !line.empty())
                addEntry(keyHash(reading.sectionState, line),
                         {reading.section, line, {}, number, false}, controlBlanks);
            continue;
        }
        const std::string_view key = trimBlanks(line.substr(0, equals), controlBlanks);
        if (!reading.inSection) {
            if (reading.sectionLine == 0)
                ignored_.push_back({Ignored::BeforeFirstSection, {}, key, number, 0});
            continue;
        }
        const std::string_view value =
            withoutQuotes(trimBlanks(line.substr(equals + 1), controlBlanks));
        addEntry(keyHash(reading.sectionState, key), {reading.section, key, value, number},
                 controlBlanks);
    }
}

void ProfileFile::noteControlBlanks(const ControlBlankLine& line) {
    if (line.blanks != 0) controlBlankLines_.push_back(line);
}

void ProfileFile::addEntry(std::uint64_t hash, const Key& entry, uint8_t controlBlanks) {
    if ((entries_.size() + 1) * 4 > slots_.size() * 3) growSlots();
    const std::size_t mask = slots_.size() - 1;
    std::size_t index = hash & mask;
    for (; slots_[index].entryPlusOne != 0; index = (index + 1) & mask) {
        const Key& existing = entries_[slots_[index].entryPlusOne - 1];
        if (slots_[index].hash == hash && sameKeyName(existing.name, entry.name) &&
            sameKeyName(existing.section, entry.section)) {
            // The first of two equal keys counts; a later line without "=" changes
            // nothing and is no key the game would have read.
            if (entry.hasValue)
                ignored_.push_back(
                    {Ignored::RepeatedKey, entry.section, entry.name, entry.line, existing.line});
            return;
        }
    }
    entries_.push_back(entry);
    slots_[index] = {hash, entries_.size()};
    noteControlBlanks({entry.section, entry.name, entry.line, controlBlanks});
}

void ProfileFile::reserveFor(std::size_t keys) {
    keys = std::min(keys, kMostKeysReserved);
    entries_.reserve(keys);
    slots_.assign(std::bit_ceil(std::max<std::size_t>(16, keys * 4 / 3 + 1)), Slot{});
}

void ProfileFile::growSlots() {
    const std::size_t size = std::max<std::size_t>(16, slots_.size() * 2);
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.entryPlusOne == 0) continue;
        std::size_t index = slot.hash & mask;
        while (slots_[index].entryPlusOne != 0) index = (index + 1) & mask;
        slots_[index] = slot;
    }
}

const ProfileFile::Key* ProfileFile::findKey(std::string_view section, std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t hash = keyHash(sectionHash(section), key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = hash & mask; slots_[index].entryPlusOne != 0;
         index = (index + 1) & mask) {
        if (slots_[index].hash != hash) continue;
        const Key& entry = entries_[slots_[index].entryPlusOne - 1];
        if (sameKeyName(entry.name, key) && sameKeyName(entry.section, section)) return &entry;
    }
    return nullptr;
}

std::optional<std::string_view> ProfileFile::find(std::string_view section,
                                                  std::string_view key) const {
    const Key* found = findKey(section, key);
    if (!found) return std::nullopt;
    if (!readMarks_.empty()) readMarks_[static_cast<std::size_t>(found - entries_.data())] = true;
    if (!found->hasValue) return std::nullopt;
    return found->value;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultText) const {
    return std::string(find(section, key).value_or(defaultText));
}

}  // namespace quarn
