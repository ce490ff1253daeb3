/*
 * Turns the path a tool was given into a game folder. The bundled folder is looked for around the
 * program's own place, and the result goes into openGameFolder, which needs it only when the path
 * is a regular file. An empty string carries "none found" from the one to the other.
 */
#include "tools/city/city_source.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/city_file.h"
#include "core/host_file_lookup.h"

namespace quarn::tools {

namespace fs = std::filesystem;

namespace {

fs::path programFolder(const char* argv0) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return fs::absolute(fs::path(argv0), error).parent_path();
}

bool holdsLevel(const fs::path& folder) {
    return findHostFile(folder.string(), {"levels", "test.ini"}).has_value();
}

}  // namespace

std::string bundledGameFolder(const char* argv0) {
    const fs::path here = programFolder(argv0);
    // The first that holds a level wins. For a program in /opt/q/tools they are /opt/q/game,
    // /opt/q/share/games/quarn and /opt/q/tools, in that order.
    const std::array candidates = {here / ".." / "game", here / ".." / "share" / "games" / "quarn",
                                   here};
    for (const fs::path& candidate : candidates)
        if (holdsLevel(candidate)) return candidate.lexically_normal().string();
    return {};
}

GameFolder openGameFolder(const std::string& path, const std::string& bundled) {
    std::error_code error;
    if (!fs::exists(fs::path(path), error))
        throw std::runtime_error("there is no game folder or city file " + path);
    if (!fs::is_regular_file(fs::path(path), error)) return path;
    if (bundled.empty())
        throw std::runtime_error("no bundled game folder beside the program to read " + path +
                                 " over; name one with --art");
    return openCityFile(path, bundled);
}

}  // namespace quarn::tools
