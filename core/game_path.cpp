#include "core/game_path.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/archive_folder.h"
#include "core/host_file_lookup.h"
#include "core/name_folding.h"

namespace quarn {

namespace {

namespace fs = std::filesystem;

// A host path as findHostFile gives it: the host's own bytes on POSIX systems, UTF-8
// on Windows, whose file functions take UTF-16.
fs::path hostPathFromUtf8(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Start-up configuration, not game state: set once before the game starts.
GameFolder& gameFolderSetting() {
    static GameFolder folder = std::string(".");
    return folder;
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

}  // namespace

void setGameFolder(GameFolder folder) {
    gameFolderSetting() = std::move(folder);
}

const GameFolder& gameFolder() {
    return gameFolderSetting();
}

std::string shownGamePath(std::string_view gamePath) {
    std::string path = cp1252ToUtf8(gamePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

namespace {

std::optional<std::string> resolveIn(const GameFolder& folder, std::string_view gamePath) {
    const auto* hostDirectory = std::get_if<std::string>(&folder);
    if (!hostDirectory) return std::nullopt;
    const auto components = splitGamePath(gamePath);
    if (!components) return std::nullopt;
    return findHostFile(*hostDirectory, *components);
}

}  // namespace

std::optional<std::string> resolveGamePath(std::string_view gamePath) {
    return resolveIn(gameFolder(), gamePath);
}

namespace {

// A game file in the host's folder, at most wanted bytes of it. Out of line: the
// browser compiles readGameFile again, optimised, while start-up reads the bundled
// city's hundreds of files from its archive, and the file streams would make that
// compile several times as large.
[[gnu::noinline]] std::optional<std::string> readHostFile(const GameFolder& folder,
                                                          std::string_view gamePath,
                                                          std::size_t wanted) {
    const auto hostPath = resolveIn(folder, gamePath);
    if (!hostPath) return std::nullopt;
    const fs::path path = hostPathFromUtf8(*hostPath);
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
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

std::optional<std::string> readArchiveFile(const ArchiveFolder* archive,
                                           const std::vector<std::string>& components,
                                           std::size_t wanted) {
    const auto contents = archive ? archive->find(components) : std::nullopt;
    if (!contents) return std::nullopt;
    return std::string(contents->substr(0, wanted));
}

std::optional<std::string> readFrom(const GameFolder& folder, std::string_view gamePath,
                                    std::size_t wanted) {
    if (const auto* archive = std::get_if<std::shared_ptr<const ArchiveFolder>>(&folder)) {
        const auto components = splitGamePath(gamePath);
        if (!components) return std::nullopt;
        return readArchiveFile(archive->get(), *components, wanted);
    }
    if (const auto* city = std::get_if<std::shared_ptr<const CityFolder>>(&folder)) {
        const auto components = splitGamePath(gamePath);
        if (!components || !*city) return std::nullopt;
        // A file the city holds is its own, even when it cannot be read: a damaged
        // picture is reported, not quietly replaced by the bundled one.
        if ((*city)->city && (*city)->city->holds(*components))
            return readArchiveFile((*city)->city.get(), *components, wanted);
        if (components->size() > 1 && foldedName(components->front()) == foldedName("gfx"))
            return readFrom((*city)->bundled, gamePath, wanted);
        return std::nullopt;
    }
    return readHostFile(folder, gamePath, wanted);
}

}  // namespace

std::optional<std::string> readGameFile(std::string_view gamePath, std::size_t maxBytes) {
    return readGameFileIn(gameFolder(), gamePath, maxBytes);
}

std::optional<std::string> readGameFileIn(const GameFolder& folder, std::string_view gamePath,
                                          std::size_t maxBytes) {
    const std::size_t wanted = maxBytes < kWholeFile ? maxBytes + 1 : kWholeFile;
    return readFrom(folder, gamePath, wanted);
}

}  // namespace quarn
