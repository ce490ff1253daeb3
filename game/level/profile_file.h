#pragma once
// The level's profile (INI) file, read once and indexed: "[name]" lines start
// sections, "key=value" lines add keys. Section and key names match without regard
// to ASCII case, blanks around names and values are dropped, then one pair of
// matching quotes around a value, and where a section or a key stands twice the
// first one counts. Blanks are the space, the tab, and the vertical tab, form feed
// and Ctrl-Z. A line of text without "=" in a section names a key without a value,
// which reads as missing. Keys before the first section are ignored. A file with a
// byte-order mark is read as text (level/profile_text.h).
// The reader keeps the line of every key and section, and the lines it passes over,
// so that a checker can say where a problem is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class ProfileFile {
public:
    // Reads the file at a game path; a missing file gives a profile without keys.
    static ProfileFile open(std::string_view gamePath);

    // The file's bytes, as read from disk.
    explicit ProfileFile(std::string text);

    // The index points into the text, so the profile stays where it was made.
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    // A key as it stands in the file; lines count from 1.
    struct Key {
        std::string_view section;
        std::string_view name;
        std::string_view value;
        int32_t line = 0;
        bool hasValue = true;  // false for a line without "=": the key reads as missing
    };
    struct Section {
        std::string_view name;
        int32_t line = 0;
    };
    // A line with a key that the reader passes over, and why; firstLine is the line
    // of the key or section that counts instead (0 before the first section).
    enum class Ignored { RepeatedKey, RepeatedSection, BeforeFirstSection };
    struct IgnoredLine {
        Ignored why;
        std::string_view section;
        std::string_view name;  // the key's, or the section's for a repeated section
        int32_t line = 0;
        int32_t firstLine = 0;
    };

    // A section or key line that counts and had a vertical tab, form feed or Ctrl-Z
    // dropped as a blank around its name or value.
    enum ControlBlank : uint8_t { VerticalTab = 1, FormFeed = 2, CtrlZ = 4 };
    static constexpr uint8_t controlBlankBit(char c) {
        return c == '\v' ? VerticalTab : c == '\f' ? FormFeed : c == '\x1A' ? CtrlZ : 0;
    }
    struct ControlBlankLine {
        std::string_view section;
        std::string_view name;  // the key's; empty on a section's line
        int32_t line = 0;
        uint8_t blanks = 0;  // ControlBlank bits
        bool isSection = false;
    };

    // The value of a key, or nothing when the key or its section is missing.
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
    // The key that counts, or nullptr when it is missing.
    const Key* findKey(std::string_view section, std::string_view key) const;

    // From now on, find() marks the keys it finds as read, none marked yet. The marks
    // are a reader's notes, not the file's: a profile shared read-only is marked too.
    void markReads() const { readMarks_.assign(entries_.size(), false); }
    bool wasRead(const Key& key) const {
        return !readMarks_.empty() && readMarks_[static_cast<std::size_t>(&key - entries_.data())];
    }

    const std::vector<Key>& keys() const { return entries_; }  // those that count, in file order
    const std::vector<Section>& sections() const { return sections_; }  // first ones, in order
    const std::vector<IgnoredLine>& ignoredLines() const { return ignored_; }  // in file order
    const std::vector<ControlBlankLine>& controlBlankLines() const {           // in file order
        return controlBlankLines_;
    }

    // The value of a key, or the default text when it is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultText) const;

private:
    // Open addressing with linear probing; entry 0 marks a free slot.
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t entryPlusOne = 0;
    };

    // Room for the keys up front, so that a large level is not copied as it grows; a
    // file of hostile size gets no more than room for half a million keys (a level at
    // full capacity has 330 003).
    static constexpr std::size_t kMostKeysReserved = std::size_t{1} << 19;
    void reserveFor(std::size_t keys);
    void buildIndex();
    struct SectionReading;
    void readSectionLine(SectionReading& reading, std::string_view name, int32_t line,
                         uint8_t controlBlanks);
    void addEntry(std::uint64_t hash, const Key& entry, uint8_t controlBlanks);
    void noteControlBlanks(const ControlBlankLine& line);
    void growSlots();

    std::string text_;
    std::vector<Key> entries_;  // first occurrences, in file order
    std::vector<Section> sections_;
    std::vector<IgnoredLine> ignored_;
    std::vector<ControlBlankLine> controlBlankLines_;
    mutable std::vector<bool> readMarks_;  // empty unless marking
    std::vector<Slot> slots_;              // a power of two in size, at most three quarters full
};

}  // namespace quarn
