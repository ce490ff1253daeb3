#include "core/city_file.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/archive_folder.h"
#include "core/game_error.h"
#include "core/name_folding.h"
#include "core/text_encoding.h"
#include "core/zip_reader.h"

namespace quarn {

namespace {

constexpr unsigned long kStored = 0;
constexpr unsigned long kDeflated = 8;

[[noreturn]] void refuse(const std::string& reason) {
    throw GameError("Stadtdatei: " + reason);
}

std::string inQuotes(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// An entry's name in UTF-8, as the zip means it: UTF-8 where it says so, and where
// it does not but its bytes are UTF-8 (as zip on Linux writes them); else the zip's
// own code page 437.
std::string utf8Name(const ZipEntry& entry) {
    bool valid = true;
    for (std::size_t at = 0; valid && at < entry.name.size();) {
        const Utf8Char c = readUtf8Char(entry.name, at);
        valid = c.valid;
        at += c.length;
    }
    if (valid) return entry.name;
    if (entry.utf8Name) refuse(inQuotes(cp1252ToUtf8(entry.name)) + " ist kein gültiges UTF-8");
    return cp437ToUtf8(entry.name);
}

struct NamedEntry {
    std::size_t index = 0;  // in the zip's directory
    std::string name;       // UTF-8, as the zip names it
    std::vector<std::string> components;
    bool folder = false;
};

// The components of an entry's name, or the refusal of a name that leads elsewhere
// than into the city. Windows' zips may separate with backslashes.
NamedEntry checkedName(std::size_t index, const ZipEntry& entry) {
    NamedEntry named{index, utf8Name(entry), {}, false};
    const std::string& name = named.name;
    const std::string shown = inQuotes(name);
    if (name.empty()) refuse("ein Eintrag hat keinen Namen");
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    if (std::any_of(name.begin(), name.end(), control)) {
        std::string visible;  // a NUL would end the message
        for (const char c : name) visible += control(c) ? std::string("\uFFFD") : std::string(1, c);
        refuse(inQuotes(visible) + " enthält ein Steuerzeichen");
    }
    if (name.front() == '/' || name.front() == '\\') refuse(shown + " ist ein absoluter Pfad");
    if (name.find(':') != std::string::npos) refuse(shown + " nennt ein Laufwerk");
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string component = name.substr(start, end - start);
        if (component == "..") refuse(shown + " führt aus dem Ordner hinaus");
        if (!component.empty() && component != ".") named.components.push_back(component);
        start = end + 1;
    }
    named.folder = name.back() == '/' || name.back() == '\\';
    if (named.components.empty() && !named.folder) refuse(shown + " nennt keine Datei");
    if (entry.link) refuse(shown + " ist ein Verweis");
    if (entry.encrypted) refuse(shown + " ist verschlüsselt");
    return named;
}

std::u32string foldedPath(const std::vector<std::string>& components) {
    std::u32string path;
    for (const std::string& component : components) path += foldedName(component) + U'/';
    return path;
}

bool namedLike(const std::string& component, std::string_view name) {
    return foldedName(component) == foldedName(name);
}

// Where the game folder starts: the folder that holds levels/test.ini nearest the
// top, the first of them in the zip's order; the top when none does, so the game
// then says the level is missing.
std::size_t gameFolderDepth(const std::vector<NamedEntry>& named, std::vector<std::string>& root) {
    std::optional<std::size_t> depth;
    for (const NamedEntry& entry : named) {
        const auto& c = entry.components;
        if (entry.folder || c.size() < 2 || !namedLike(c[c.size() - 2], "levels") ||
            !namedLike(c.back(), "test.ini"))
            continue;
        if (!depth || c.size() - 2 < *depth) {
            depth = c.size() - 2;
            root.assign(c.begin(), c.end() - 2);
        }
    }
    return depth.value_or(0);
}

// Whether a file lies in the game folder's levels or gfx, the only files the game reads.
bool inGameFolder(const NamedEntry& entry, const std::vector<std::string>& root) {
    const auto& c = entry.components;
    if (entry.folder || c.size() < root.size() + 2) return false;
    for (std::size_t i = 0; i < root.size(); ++i)
        if (foldedName(c[i]) != foldedName(root[i])) return false;
    return namedLike(c[root.size()], "levels") || namedLike(c[root.size()], "gfx");
}

void checkSizes(const std::vector<NamedEntry>& kept, const std::vector<ZipEntry>& entries) {
    uint64_t total = 0;
    for (const NamedEntry& named : kept) {
        const ZipEntry& entry = entries[named.index];
        const std::string shown = inQuotes(named.name);
        if (entry.method != kStored && entry.method != kDeflated)
            refuse(shown + " ist mit dem Verfahren " + std::to_string(entry.method) +
                   " gepackt; eine Stadtdatei kennt nur 0 (ungepackt) und 8 (Deflate)");
        if (entry.size > kMaxCityEntryBytes)
            refuse(shown + " ist entpackt " + std::to_string(entry.size) +
                   " Bytes groß, mehr als " + std::to_string(kMaxCityEntryBytes) +
                   " Bytes, die eine Datei haben darf");
        total += entry.size;
        if (total > kMaxCityBytes)
            refuse("mit " + shown + " sind die Dateien entpackt größer als " +
                   std::to_string(kMaxCityBytes) + " Bytes, die alle zusammen haben dürfen");
        if (entry.method == kDeflated && entry.size > kZipBombFloorBytes &&
            entry.size / kZipBombRatio > entry.packedSize)
            refuse(shown + " ist auf weniger als ein " + std::to_string(kZipBombRatio) +
                   "stel gepackt, wie in einer ZIP-Bombe");
    }
}

// Two entries whose stored bytes overlap inflate one piece of the file many times
// over: the zip bomb that no single ratio shows. Entries whose local header cannot
// be read are damaged and have no place.
void checkOverlaps(const std::vector<NamedEntry>& kept, const std::vector<ZipEntry>& entries,
                   ZipReader& zip) {
    std::vector<std::pair<uint64_t, const NamedEntry*>> starts;
    for (const NamedEntry& named : kept)
        if (const auto start = zip.storedStart(named.index)) starts.emplace_back(*start, &named);
    std::sort(starts.begin(), starts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const auto& [start, named] = starts[i - 1];
        const uint64_t packed = entries[named->index].packedSize;
        if (packed > starts[i].first - start)
            refuse(inQuotes(named->name) + " und " + inQuotes(starts[i].second->name) +
                   " teilen sich ihre gepackten Bytes, wie in einer ZIP-Bombe");
    }
}

// An entry's contents: inflated to no more than its stated size, which the checks
// have allowed, with its CRC; nothing when the entry is damaged. An entry that holds
// more than it states is refused.
std::optional<std::string> contentsOf(const NamedEntry& named, const ZipEntry& entry,
                                      ZipReader& zip) {
    std::optional<std::string> stored = zip.storedBytes(named.index);
    if (!stored) return std::nullopt;
    std::string contents;
    if (entry.method == kStored) {
        if (stored->size() > entry.size)
            refuse(inQuotes(named.name) + " ist größer, als es angibt");
        contents = std::move(*stored);
    } else {
        // One byte of room past the stated size shows a stream that goes on.
        contents.resize(static_cast<std::size_t>(entry.size) + 1);
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
        stream.next_in = reinterpret_cast<Bytef*>(stored->data());
        stream.avail_in = static_cast<uInt>(stored->size());
        stream.next_out = reinterpret_cast<Bytef*>(contents.data());
        stream.avail_out = static_cast<uInt>(contents.size());
        const int status = inflate(&stream, Z_FINISH);
        const std::size_t produced = contents.size() - stream.avail_out;
        inflateEnd(&stream);
        if (produced > entry.size) refuse(inQuotes(named.name) + " ist größer, als es angibt");
        if (status != Z_STREAM_END) return std::nullopt;
        contents.resize(produced);
    }
    if (contents.size() != entry.size) return std::nullopt;
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(contents.data()),
                           static_cast<uInt>(contents.size()));
    if (crc != entry.crc) return std::nullopt;
    return contents;
}

std::string joined(const std::vector<std::string>& components, std::size_t from) {
    std::string path;
    for (std::size_t i = from; i < components.size(); ++i)
        path += (path.empty() ? "" : "/") + components[i];
    return path;
}

}  // namespace

std::shared_ptr<const CityFolder> readCityFile(const std::string& zipBytes, GameFolder bundled) {
    std::optional<ZipReader> zip = ZipReader::open(zipBytes);
    if (!zip) refuse("keine ZIP-Datei, oder sie ist unvollständig");
    if (zip->claimedEntries() > kMaxCityEntries)
        refuse(std::to_string(zip->claimedEntries()) + " Einträge, mehr als die " +
               std::to_string(kMaxCityEntries) + ", die ein Spielordner brauchen kann");
    const std::optional<std::vector<ZipEntry>> entries = zip->entries();
    if (!entries) refuse("das Inhaltsverzeichnis ist beschädigt");

    std::vector<NamedEntry> named;
    std::map<std::u32string, std::string> seen;  // folded path, name
    for (std::size_t index = 0; index < entries->size(); ++index) {
        NamedEntry entry = checkedName(index, (*entries)[index]);
        if (!entry.folder) {
            const auto [at, added] = seen.try_emplace(foldedPath(entry.components), entry.name);
            if (!added)
                refuse(inQuotes(at->second) + " und " + inQuotes(entry.name) +
                       " sind derselbe Name, ohne Rücksicht auf Groß- und Kleinschreibung");
        }
        named.push_back(std::move(entry));
    }

    std::vector<std::string> root;
    const std::size_t depth = gameFolderDepth(named, root);
    std::vector<NamedEntry> kept;
    for (NamedEntry& entry : named)
        if (inGameFolder(entry, root)) kept.push_back(std::move(entry));
    checkSizes(kept, *entries);
    checkOverlaps(kept, *entries, *zip);

    std::vector<ArchiveFolder::Member> members;
    for (const NamedEntry& entry : kept)
        members.push_back(
            {joined(entry.components, depth), contentsOf(entry, (*entries)[entry.index], *zip)});
    return std::make_shared<const CityFolder>(
        CityFolder{std::make_shared<const ArchiveFolder>(std::move(members)), std::move(bundled)});
}

std::shared_ptr<const CityFolder> openCityFile(const std::string& hostPath, GameFolder bundled) {
    std::string cannotOpen = kFileOpenError;
    cannotOpen.replace(cannotOpen.find("%s"), 2, hostPath);
    const std::filesystem::path path(std::u8string(hostPath.begin(), hostPath.end()));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw GameError(cannotOpen);
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw GameError(cannotOpen);
    if (size > kMaxCityFileBytes)
        refuse(std::to_string(size) + " Bytes, mehr als " + std::to_string(kMaxCityFileBytes) +
               " Bytes, die eine Stadtdatei haben darf");
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) throw GameError(cannotOpen);
    return readCityFile(bytes, std::move(bundled));
}

}  // namespace quarn
