#pragma once
// A zip held in memory, read with minizip over zlib: what the zip's directory says of
// each entry, and an entry's stored bytes as they stand in the file. Nothing here
// inflates, so that the city file (core/city_file.h) can refuse a hostile zip first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

struct ZipEntry {
    std::string name;  // the name's bytes as the zip stores them
    bool utf8Name = false;
    bool encrypted = false;
    bool link = false;  // a symbolic link, or on Windows a reparse point
    unsigned long method = 0;
    unsigned long crc = 0;
    uint64_t packedSize = 0;
    uint64_t size = 0;
};

class ZipReader {
public:
    // Opens the zip's directory; nothing when the bytes hold none that can be read:
    // not a zip, or one cut short. The bytes must outlive the reader.
    static std::optional<ZipReader> open(std::string_view bytes);

    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;
    ~ZipReader();

    // The number of entries the zip's end record claims.
    uint64_t claimedEntries() const { return claimedEntries_; }
    // The directory's entries in their order; nothing when the directory is damaged.
    std::optional<std::vector<ZipEntry>> entries();
    // Where an entry's stored bytes start in the zip, after its local header; nothing
    // when the local header cannot be read.
    std::optional<uint64_t> storedStart(std::size_t index);
    // An entry's stored bytes; nothing when they cannot all be read.
    std::optional<std::string> storedBytes(std::size_t index);

private:
    struct State;
    explicit ZipReader(std::unique_ptr<State> state, uint64_t claimedEntries);
    bool openStored(std::size_t index);

    std::unique_ptr<State> state_;
    uint64_t claimedEntries_ = 0;
};

}  // namespace quarn
