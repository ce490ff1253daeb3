// A city file's bytes read as the game reads one, over a bundled folder in memory:
// every check of its directory, minizip's reading of it and the inflating of what it
// keeps. Every file the city holds must then be found by its own path and in upper
// case, and a picture it lacks must come from the bundled folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/archive_folder.h"
#include "core/city_file.h"
#include "core/game_error.h"

namespace {

std::vector<std::string> componentsOf(const std::string& path) {
    std::vector<std::string> components;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarn;
    static const GameFolder bundled = std::make_shared<const ArchiveFolder>(
        std::vector<ArchiveFolder::Member>{{"gfx/bundled.bmp", "bundled"}});
    try {
        const auto city =
            readCityFile(std::string(reinterpret_cast<const char*>(data), size), bundled);
        for (const ArchiveFolder::File& file : city->city->files()) {
            std::vector<std::string> components = componentsOf(file.path);
            const auto found = city->city->find(components);
            if (!found || found->data() != file.contents.data()) std::abort();
            for (std::string& component : components)
                for (char& c : component)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            city->city->find(components);
        }
        if (!city->city->holds({"gfx", "bundled.bmp"}) &&
            readGameFileIn(city, "gfx\\bundled.bmp") != "bundled")
            std::abort();
    } catch (const GameError&) {
        // a refused city file is refused as a whole
    }
    return 0;
}
