#include "platform/game_path.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

namespace quarn {

namespace {

namespace fs = std::filesystem;

std::string& gameFolderSetting() {
    static std::string folder = ".";
    return folder;
}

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

// The components of a game path in UTF-8, or nothing when the path is absolute,
// names a drive or climbs out of the game folder.
std::optional<std::vector<std::string>> splitGamePath(std::string_view gamePath) {
    if (gamePath.empty() || gamePath.front() == '\\' || gamePath.front() == '/')
        return std::nullopt;
    if (gamePath.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= gamePath.size()) {
        const std::size_t end = std::min(gamePath.find_first_of("\\/", start), gamePath.size());
        const std::string_view component = gamePath.substr(start, end - start);
        if (component == "..") return std::nullopt;
        if (!component.empty() && component != ".") components.push_back(cp1252ToUtf8(component));
        start = end + 1;
    }
    if (components.empty()) return std::nullopt;
    return components;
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

void setGameFolder(const std::string& hostDirectory) {
    gameFolderSetting() = hostDirectory;
}

const std::string& gameFolder() {
    return gameFolderSetting();
}

std::optional<std::string> resolveGamePath(std::string_view gamePath) {
    const auto components = splitGamePath(gamePath);
    if (!components) return std::nullopt;
    fs::path current = gameFolder();
    for (const std::string& component : *components) {
        auto next = findEntry(current, component);
        if (!next) return std::nullopt;
        current = std::move(*next);
    }
    std::error_code error;
    if (!fs::is_regular_file(current, error)) return std::nullopt;
    return current.string();
}

std::optional<std::string> readGameFile(std::string_view gamePath, std::size_t maxBytes) {
    const auto hostPath = resolveGamePath(gamePath);
    if (!hostPath) return std::nullopt;
    std::ifstream file(*hostPath, std::ios::binary);
    if (!file) return std::nullopt;
    const std::size_t wanted = maxBytes < kWholeFile ? maxBytes + 1 : kWholeFile;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(*hostPath, error);
    std::string contents;
    if (!error) contents.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, wanted)));
    std::array<char, 1 << 16> chunk{};
    while (file && contents.size() < wanted) {
        const std::size_t ask = std::min(chunk.size(), wanted - contents.size());
        file.read(chunk.data(), static_cast<std::streamsize>(ask));
        contents.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) return std::nullopt;
    return contents;
}

}  // namespace quarn
