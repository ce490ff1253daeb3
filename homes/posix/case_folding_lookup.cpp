// Finding game files where the file system tells case apart (Linux, the browser's
// file system): each component of a game path names the entry of that name when
// there is one, else the entry that matches it without regard to case.

#include <algorithm>
#include <filesystem>

#include "core/host_file_lookup.h"
#include "core/name_folding.h"

namespace quarn {

namespace {

namespace fs = std::filesystem;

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
