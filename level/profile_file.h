#pragma once
// The level's profile (INI) file, read once and indexed: "[name]" lines start
// sections, "key=value" lines add keys. Section and key names match without regard
// to ASCII case, blanks around names and values are dropped, then one pair of
// matching quotes around a value, and where a section or a key stands twice the
// first one counts. Lines without "=" and keys before the first section are
// ignored. A file with a byte-order mark is read as text (level/profile_text.h).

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

    // The value of a key, or nothing when the key or its section is missing.
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;

    // The value of a key, or the default text when it is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultText) const;

private:
    struct Entry {
        std::string_view section;
        std::string_view key;
        std::string_view value;
    };
    // Open addressing with linear probing; entry 0 marks a free slot.
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t entryPlusOne = 0;
    };

    void buildIndex();
    void addEntry(std::uint64_t hash, const Entry& entry);
    void growSlots();

    std::string text_;
    std::vector<Entry> entries_;  // first occurrences, in file order
    std::vector<Slot> slots_;     // a power of two in size, at most three quarters full
};

}  // namespace quarn
