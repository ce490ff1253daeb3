// Finding game files where the file system tells case apart (Linux, the browser's
// file system): each component of a game path names the entry of that name when
// there is one, else the entry that matches it without regard to case.

#include <algorithm>
#include <filesystem>

#include "core/host_file_lookup.h"
#include "core/text_encoding.h"

namespace quarn {

namespace {

namespace fs = std::filesystem;

// Strict UTF-8 decoding; nothing for malformed, overlong or surrogate sequences.
std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char next = readUtf8Char(text, i);
        if (!next.valid) return std::nullopt;
        decoded += next.codePoint;
        i += next.length;
    }
    return decoded;
}

// Lower case for every letter of code page 1252, which is all the game's names use.
char32_t foldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;       // À..Þ without ×
    if (c == 0x0152 || c == 0x0160 || c == 0x017D) return c + 1;  // Œ Š Ž
    if (c == 0x0178) return 0x00FF;                               // Ÿ
    return c;
}

// A host name for comparison without case. Names that are not UTF-8 were most
// likely unpacked from a Windows archive and are read as code page 1252.
std::u32string foldedName(std::string_view hostName) {
    auto decoded = decodeUtf8(hostName);
    if (!decoded) decoded = decodeUtf8(cp1252ToUtf8(hostName));
    std::u32string folded = decoded.value_or(std::u32string{});
    std::transform(folded.begin(), folded.end(), folded.begin(), foldCase);
    return folded;
}

// The entry of a directory with this name: the exact name when it exists, else
// the first in byte order of the names that match it without regard to case.
std::optional<fs::path> findEntry(const fs::path& directory, const std::string& name) {
    std::error_code error;
    fs::path exact = directory / name;
    if (fs::exists(exact, error)) return exact;

    const std::u32string wanted = foldedName(name);
    std::optional<std::string> best;
    for (fs::directory_iterator entry(directory, error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::string candidate = entry->path().filename().string();
        if (foldedName(candidate) == wanted && (!best || candidate < *best))
            best = std::move(candidate);
    }
    if (!best) return std::nullopt;
    return directory / *best;
}

}  // namespace

std::optional<std::string> findHostFile(const std::string& folder,
                                        const std::vector<std::string>& components) {
    // Most paths are written as the files are named: one look at the whole path
    // finds what the walk below would, as every component then exists as written.
    std::error_code error;
    fs::path exact = folder;
    for (const std::string& component : components) exact /= component;
    if (fs::is_regular_file(exact, error)) return exact.string();

    fs::path current = folder;
    for (const std::string& component : components) {
        auto next = findEntry(current, component);
        if (!next) return std::nullopt;
        current = std::move(*next);
    }
    if (!fs::is_regular_file(current, error)) return std::nullopt;
    return current.string();
}

}  // namespace quarn
