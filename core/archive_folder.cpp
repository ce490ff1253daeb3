#include "core/archive_folder.h"

#include <algorithm>
#include <limits>

#include "core/game_error.h"
#include "core/name_folding.h"

namespace quarn {

namespace {

constexpr std::size_t kBlock = 512;

[[noreturn]] void fail(std::string_view reason) {
    std::string text = "Spielarchiv: ";
    text += reason;
    throw GameError(text);
}

std::string quoted(std::string_view name) {
    std::string text = "\"";
    text += name;
    text += '"';
    return text;
}

// A header field: its bytes up to the first NUL.
std::string_view field(std::string_view header, std::size_t offset, std::size_t length) {
    const std::string_view raw = header.substr(offset, length);
    return raw.substr(0, std::min(raw.find('\0'), raw.size()));
}

// An octal number field, with the spaces and NULs tar puts around its digits.
std::size_t octalField(std::string_view header, std::size_t offset, std::size_t length) {
    std::string_view text = header.substr(offset, length);
    const std::size_t first = text.find_first_not_of(' ');
    text = text.substr(std::min(first, text.size()));
    const std::string shown = quoted(text.substr(0, text.find('\0')));
    std::size_t value = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '7'; ++digits) {
        // Eleven digits can pass the 32 bits of the browser's size_t.
        if (value > (std::numeric_limits<std::size_t>::max() - 7) / 8)
            fail("Größe " + shown + " ist zu groß");
        value = value * 8 + static_cast<std::size_t>(text[digits] - '0');
    }
    if (text.substr(digits).find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos)
        fail("Größe " + shown + " ist keine Oktalzahl");
    return value;
}

// An entry's path with '/' between its components; "." and empty components are
// dropped. Nothing for a path that climbs out with "..", which no lookup can name.
std::optional<std::string> normalPath(std::string_view name) {
    std::string path;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view component = name.substr(start, end - start);
        if (component == "..") return std::nullopt;
        if (!component.empty() && component != ".") {
            if (!path.empty()) path += '/';
            path += component;
        }
        start = end + 1;
    }
    return path;
}

std::string childPath(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + '/' + name;
}

}  // namespace

ArchiveFolder::ArchiveFolder(std::string archive) : bytes_(std::move(archive)) {
    entries_[""] = Entry{true};
    const std::string_view bytes(bytes_);
    for (std::size_t offset = 0; offset + kBlock <= bytes.size();) {
        const std::string_view header = bytes.substr(offset, kBlock);
        const std::string_view name = field(header, 0, 100);
        if (name.empty()) break;  // the archive's closing blocks
        if (header.substr(257, 5) != "ustar") fail("Kopf bei Byte " + std::to_string(offset));
        const std::size_t size = octalField(header, 124, 12);
        const std::size_t start = offset + kBlock;
        if (size > bytes.size() - start) fail(quoted(name) + " reicht über das Ende hinaus");
        const std::string_view prefix = field(header, 345, 155);
        const char type = header[156];
        const bool file = type == '0' || type == '\0';
        if (file || type == '5') {
            const auto path = normalPath(
                prefix.empty() ? std::string(name) : std::string(prefix) + '/' + std::string(name));
            if (path && !path->empty()) {
                addFolders(*path);
                if (file) {
                    addFile(*path, Entry{false, start, size});
                } else {
                    const auto [at, added] = entries_.try_emplace(*path, Entry{true});
                    if (!added && !at->second.folder) fail(quoted(*path) + " ist eine Datei");
                }
            }
        }
        offset = start + (size + kBlock - 1) / kBlock * kBlock;
    }
}

ArchiveFolder::ArchiveFolder(std::vector<Member> members) {
    entries_[""] = Entry{true};
    std::size_t total = 0;
    for (const Member& member : members) total += member.contents ? member.contents->size() : 0;
    bytes_.reserve(total);
    for (Member& member : members) {
        addFolders(member.path);
        if (!member.contents) {
            addFile(member.path, Entry{false, 0, 0, false});
            continue;
        }
        addFile(member.path, Entry{false, bytes_.size(), member.contents->size()});
        bytes_ += *member.contents;
        member.contents.reset();  // one copy of the city at a time
    }
}

// A file at a path whose folders are there; of two files with one path the later counts.
void ArchiveFolder::addFile(const std::string& path, Entry entry) {
    const auto [at, added] = entries_.try_emplace(path, entry);
    if (!added && at->second.folder) fail(quoted(path) + " ist ein Ordner");
    at->second = entry;
}

// Every folder above a path, which an archive need not list.
void ArchiveFolder::addFolders(std::string_view path) {
    for (std::size_t end = path.find('/'); end != std::string_view::npos;
         end = path.find('/', end + 1)) {
        const auto [at, added] =
            entries_.try_emplace(std::string(path.substr(0, end)), Entry{true});
        if (!added && !at->second.folder) fail(quoted(path.substr(0, end)) + " ist eine Datei");
    }
}

// The entry of a folder with this name: the exact name when it exists, else the first
// in byte order of the names that match it without regard to case; its path in path.
const ArchiveFolder::Entry* ArchiveFolder::entryNamed(const std::string& folder,
                                                      const std::string& name,
                                                      std::string& path) const {
    path = childPath(folder, name);
    if (const auto exact = entries_.find(path); exact != entries_.end()) return &exact->second;

    // The folder's entries follow its path and a '/' in the map's byte order, the
    // direct ones among them in the order of their names.
    const std::string prefix = folder.empty() ? std::string() : folder + '/';
    const std::u32string wanted = foldedName(name);
    for (auto at = entries_.lower_bound(prefix);
         at != entries_.end() && at->first.starts_with(prefix); ++at) {
        const std::string_view candidate = std::string_view(at->first).substr(prefix.size());
        if (candidate.empty() || candidate.find('/') != std::string_view::npos) continue;
        if (foldedName(candidate) == wanted) {
            path = at->first;
            return &at->second;
        }
    }
    return nullptr;
}

const ArchiveFolder::Entry* ArchiveFolder::fileEntry(
    const std::vector<std::string>& components) const {
    std::string path;
    const Entry* entry = nullptr;
    for (const std::string& component : components) {
        const std::string folder = std::move(path);
        entry = entryNamed(folder, component, path);
        if (!entry) return nullptr;
    }
    return entry && !entry->folder ? entry : nullptr;
}

std::optional<std::string_view> ArchiveFolder::find(
    const std::vector<std::string>& components) const {
    const Entry* entry = fileEntry(components);
    if (!entry || !entry->readable) return std::nullopt;
    return std::string_view(bytes_).substr(entry->offset, entry->size);
}

bool ArchiveFolder::holds(const std::vector<std::string>& components) const {
    return fileEntry(components) != nullptr;
}

std::vector<ArchiveFolder::File> ArchiveFolder::files() const {
    std::vector<File> files;
    for (const auto& [path, entry] : entries_)
        if (!entry.folder && entry.readable)
            files.push_back({path, std::string_view(bytes_).substr(entry.offset, entry.size)});
    return files;
}

}  // namespace quarn
