#include "core/zip_reader.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace quarn {

namespace {

// The zip's bytes as minizip's file: reads, seeks and tells on memory, never writes.
// minizip's search for the end record never looks at a file's first byte, so a zip
// that is nothing but its end record, an empty one, would not open. One zero byte in
// front, which minizip takes for the stub of a self-extracting zip and steps over,
// lets it.
struct MemoryFile {
    std::string_view bytes;
    uint64_t position = 0;  // in the bytes with the stub before them

    uint64_t size() const { return bytes.size() + 1; }
};

voidpf ZCALLBACK openMemory(voidpf opaque, const void*, int mode) {
    return (mode & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : opaque;
}

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto& file = *static_cast<MemoryFile*>(stream);
    auto* out = static_cast<char*>(buffer);
    uLong count = 0;
    if (size > 0 && file.position == 0) {
        out[count++] = '\0';
        file.position = 1;
    }
    const uint64_t left = file.size() - std::min(file.position, file.size());
    const auto copied = static_cast<uLong>(std::min<uint64_t>(size - count, left));
    if (copied > 0) std::memcpy(out + count, file.bytes.data() + (file.position - 1), copied);
    file.position += copied;
    return count + copied;
}

uLong ZCALLBACK writeNothing(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream) {
    return static_cast<MemoryFile*>(stream)->position;
}

long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto& file = *static_cast<MemoryFile*>(stream);
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file.position;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = file.size();
    if (offset > file.size() || base > file.size() - offset) return -1;
    file.position = base + offset;
    return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK noError(voidpf, voidpf) {
    return 0;
}

// Unix keeps the file's mode in the high half of the external attributes; Windows
// keeps its attributes in the low byte.
constexpr unsigned long kMadeOnUnix = 3;
constexpr unsigned long kUnixTypeMask = 0170000;
constexpr unsigned long kUnixLink = 0120000;
constexpr unsigned long kWindowsReparsePoint = 0x400;
constexpr unsigned long kEncryptedFlag = 1;
constexpr unsigned long kStrongEncryptionFlag = 1 << 6;
constexpr unsigned long kUtf8NameFlag = 1 << 11;

}  // namespace

struct ZipReader::State {
    MemoryFile file;
    zlib_filefunc64_def functions{};
    unzFile zip = nullptr;
    std::vector<unz64_file_pos> positions;

    ~State() {
        if (zip) unzClose(zip);
    }
};

ZipReader::ZipReader(std::unique_ptr<State> state, uint64_t claimedEntries)
    : state_(std::move(state)), claimedEntries_(claimedEntries) {}
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

std::optional<ZipReader> ZipReader::open(std::string_view bytes) {
    auto state = std::make_unique<State>();
    state->file.bytes = bytes;
    state->functions = {openMemory, readMemory,  writeNothing, tellMemory,
                        seekMemory, closeMemory, noError,      &state->file};
    state->zip = unzOpen2_64("", &state->functions);
    if (!state->zip) return std::nullopt;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(state->zip, &global) != UNZ_OK) return std::nullopt;
    return ZipReader(std::move(state), global.number_entry);
}

std::optional<std::vector<ZipEntry>> ZipReader::entries() {
    std::vector<ZipEntry> entries;
    state_->positions.clear();
    if (claimedEntries_ == 0) return entries;
    for (int status = unzGoToFirstFile(state_->zip); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(state_->zip)) {
        if (status != UNZ_OK) return std::nullopt;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(state_->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return std::nullopt;
        ZipEntry entry;
        entry.name.resize(info.size_filename);
        if (unzGetCurrentFileInfo64(state_->zip, &info, entry.name.data(), entry.name.size(),
                                    nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        entry.utf8Name = (info.flag & kUtf8NameFlag) != 0;
        entry.encrypted = (info.flag & (kEncryptedFlag | kStrongEncryptionFlag)) != 0;
        entry.link = ((info.version >> 8) == kMadeOnUnix &&
                      ((info.external_fa >> 16) & kUnixTypeMask) == kUnixLink) ||
                     (info.external_fa & kWindowsReparsePoint) != 0;
        entry.method = info.compression_method;
        entry.crc = info.crc;
        entry.packedSize = info.compressed_size;
        entry.size = info.uncompressed_size;
        unz64_file_pos position{};
        if (unzGetFilePos64(state_->zip, &position) != UNZ_OK) return std::nullopt;
        state_->positions.push_back(position);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Opens an entry's stored bytes as they stand (minizip's raw mode), reading its local
// header but nothing of its data.
bool ZipReader::openStored(std::size_t index) {
    if (index >= state_->positions.size()) return false;
    if (unzGoToFilePos64(state_->zip, &state_->positions[index]) != UNZ_OK) return false;
    int method = 0;
    int level = 0;
    return unzOpenCurrentFile2(state_->zip, &method, &level, 1) == UNZ_OK;
}

std::optional<uint64_t> ZipReader::storedStart(std::size_t index) {
    if (!openStored(index)) return std::nullopt;
    const uint64_t start = unzGetCurrentFileZStreamPos64(state_->zip);
    unzCloseCurrentFile(state_->zip);
    return start;
}

std::optional<std::string> ZipReader::storedBytes(std::size_t index) {
    if (!openStored(index)) return std::nullopt;
    unz_file_info64 info{};
    std::string stored;
    bool whole =
        unzGetCurrentFileInfo64(state_->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
        info.compressed_size <= state_->file.size();
    if (whole) {
        stored.resize(static_cast<std::size_t>(info.compressed_size));
        std::size_t done = 0;
        while (whole && done < stored.size()) {
            const auto ask =
                static_cast<unsigned>(std::min<std::size_t>(stored.size() - done, 1 << 20));
            const int read = unzReadCurrentFile(state_->zip, stored.data() + done, ask);
            whole = read > 0;
            if (whole) done += static_cast<std::size_t>(read);
        }
    }
    unzCloseCurrentFile(state_->zip);  // its check of the stored bytes' CRC is not ours
    if (!whole) return std::nullopt;
    return stored;
}

}  // namespace quarn
