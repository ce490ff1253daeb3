/*
 * Gathers the level and the folder's own pictures in memory, then hands them to the zip writer in
 * one go. The catalogue decides which pictures are looked at and in which order, so other files in
 * the folder are not packed.
 */
#include "tools/level/city_pack.h"

#include <stdexcept>

#include "core/game_path.h"
#include "level/asset_catalogue.h"
#include "level/load_level.h"
#include "tools/city/zip_writer.h"

namespace quarn::level_tool {

PackedCity packCity(const std::string& folder, const std::string& bundled, const std::string& out) {
    const GameFolder own = folder;
    const GameFolder pack = bundled;
    const auto level = readGameFileIn(own, kLevelGamePath);
    if (!level)
        throw std::runtime_error(folder + " holds no " + shownGamePath(kLevelGamePath) +
                                 " to pack");
    std::vector<tools::ZipFile> files{{shownGamePath(kLevelGamePath), *level}};
    PackedCity packed;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        auto picture = readGameFileIn(own, entry.gamePath);
        if (!picture) {
            // A missing picture is reported, not refused.
            packed.missing.push_back(entry.folderPath());
        } else if (picture != readGameFileIn(pack, entry.gamePath)) {
            // A picture the bundled folder lacks also lands here, since a value never equals an
            // empty optional.
            files.push_back({entry.folderPath(), std::move(*picture)});
            ++packed.pictures;
        }
    }
    if (const std::string error = tools::writeZip(out, files); !error.empty())
        throw std::runtime_error(error);
    return packed;
}

}  // namespace quarn::level_tool
