#pragma once
// Zips made field by field for the city file's tests, hostile ones among them: any
// name, flag, size, attribute or data offset a zip can state, which no zip tool would
// write.

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarn::testing {

struct RawZipEntry {
    std::string name;
    std::string data;  // the bytes as they stand in the file
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t size = 0;  // as stated, unpacked
    uint16_t flags = 0;
    uint16_t madeBy = 20;  // the high byte names the system: 3 Unix
    uint32_t externalAttributes = 0;
    // The directory points at this earlier entry's local header instead of its own.
    std::optional<std::size_t> dataOf;
};

inline uint32_t crcOf(const std::string& bytes) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

inline RawZipEntry storedEntry(std::string name, std::string contents) {
    RawZipEntry entry;
    entry.name = std::move(name);
    entry.data = std::move(contents);
    entry.crc = crcOf(entry.data);
    entry.size = entry.data.size();
    return entry;
}

inline RawZipEntry deflatedEntry(std::string name, const std::string& contents) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, static_cast<uLong>(contents.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(contents.data()));
    stream.avail_in = static_cast<uInt>(contents.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    RawZipEntry entry;
    entry.name = std::move(name);
    entry.data = std::move(packed);
    entry.method = 8;
    entry.crc = crcOf(contents);
    entry.size = contents.size();
    return entry;
}

namespace zip_detail {

inline void put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void putCommon(std::string& out, const RawZipEntry& entry) {
    put(out, 20, 2);  // version needed
    put(out, entry.flags, 2);
    put(out, entry.method, 2);
    put(out, 0, 4);  // time and date
    put(out, entry.crc, 4);
    put(out, entry.data.size(), 4);
    put(out, entry.size, 4);
    put(out, entry.name.size(), 2);
    put(out, 0, 2);  // extra field
}

}  // namespace zip_detail

inline std::string zipBytes(const std::vector<RawZipEntry>& entries) {
    using zip_detail::put;
    std::string zip;
    std::vector<uint64_t> offsets;
    for (const RawZipEntry& entry : entries) {
        offsets.push_back(zip.size());
        if (entry.dataOf) continue;
        put(zip, 0x04034b50, 4);
        zip_detail::putCommon(zip, entry);
        zip += entry.name + entry.data;
    }
    const uint64_t directory = zip.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RawZipEntry& entry = entries[i];
        put(zip, 0x02014b50, 4);
        put(zip, entry.madeBy, 2);
        zip_detail::putCommon(zip, entry);
        put(zip, 0, 2);  // comment
        put(zip, 0, 2);  // disk
        put(zip, 0, 2);  // internal attributes
        put(zip, entry.externalAttributes, 4);
        put(zip, entry.dataOf ? offsets[*entry.dataOf] : offsets[i], 4);
        zip += entry.name;
    }
    put(zip, 0x06054b50, 4);
    put(zip, 0, 4);  // disks
    put(zip, entries.size(), 2);
    put(zip, entries.size(), 2);
    put(zip, zip.size() - directory - 12, 4);
    put(zip, directory, 4);
    put(zip, 0, 2);  // comment
    return zip;
}

}  // namespace quarn::testing
