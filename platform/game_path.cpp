#include "platform/game_path.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace quarn {

namespace {

namespace fs = std::filesystem;

std::string& gameFolderSetting() {
    static std::string folder = ".";
    return folder;
}

// Code points of the bytes 0x80..0x9F in code page 1252. The five bytes the code
// page leaves unassigned keep their C1 control code points, as Windows converts them.
constexpr std::array<char32_t, 32> kCp1252HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t cp1252CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kCp1252HighControls[byte - 0x80];
    return byte;  // ASCII and 0xA0..0xFF coincide with Unicode
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Code page 1252 reaches no further than the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Strict UTF-8 decoding; nothing for malformed, overlong or surrogate sequences.
std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t codePoint = lead;
        char32_t smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else if (lead >= 0x80) {
            return std::nullopt;
        }
        if (i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < smallest || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return std::nullopt;
        decoded += codePoint;
        i += length;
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

std::string cp1252ToUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char byte : text)
        appendUtf8(utf8, cp1252CodePoint(static_cast<unsigned char>(byte)));
    return utf8;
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

std::optional<std::string> readGameFile(std::string_view gamePath) {
    const auto hostPath = resolveGamePath(gamePath);
    if (!hostPath) return std::nullopt;
    std::ifstream file(*hostPath, std::ios::binary);
    if (!file) return std::nullopt;
    std::string contents{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return contents;
}

}  // namespace quarn
