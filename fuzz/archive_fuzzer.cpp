// A tar archive's bytes read as a game folder held in memory, as the browser reads its
// bundled city; then every file the archive holds is looked up by its own path, which
// must find that very file, and by the path in upper case, as a game path may name it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/archive_folder.h"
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
    try {
        const ArchiveFolder folder(std::string(reinterpret_cast<const char*>(data), size));
        for (const ArchiveFolder::File& file : folder.files()) {
            std::vector<std::string> components = componentsOf(file.path);
            const auto found = folder.find(components);
            if (!found || found->data() != file.contents.data() ||
                found->size() != file.contents.size())
                std::abort();
            for (std::string& component : components)
                for (char& c : component)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            folder.find(components);
        }
    } catch (const GameError&) {
        // a damaged archive is refused as a whole
    }
    return 0;
}
