/*
 * Paints a picture for each catalogue entry and encodes it as a BMP, keeping the catalogue's
 * order. The image list an entry belongs to selects the painter. Wall items are first turned into
 * a set and a strip number, then cut from that set's elevation, which is cached for the length of
 * one artPack call.
 */
#include "tools/artgen/art_pack.h"

#include <map>
#include <utility>

#include "form/main_form_components.h"
#include "level/asset_catalogue.h"
#include "level/wall_strip_counts.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/facade_art.h"
#include "tools/artgen/floor_art.h"
#include "tools/artgen/roof_art.h"
#include "tools/artgen/tank_art.h"
#include "tools/artgen/wall_strips.h"

namespace quarn::artgen {

namespace {

using Form = TMainFormComponents;

// The elevations the strips are cut from, each painted once.
class Elevations {
public:
    const Elevation& upper(int32_t set) { return find(true, set); }
    const Elevation& groundFloor(int32_t set) { return find(false, set); }

private:
    // Paints on the first request only. Map nodes do not move, so references handed out earlier
    // stay valid as more elevations are added.
    const Elevation& find(bool upper, int32_t set) {
        // The flag keeps an upper storey and a ground floor with the same set number apart.
        const auto key = std::make_pair(upper, set);
        auto found = painted_.find(key);
        if (found == painted_.end())
            found =
                painted_.emplace(key, upper ? upperStoreyElevation(set) : groundFloorElevation(set))
                    .first;
        return found->second;
    }

    std::map<std::pair<bool, int32_t>, Elevation> painted_;
};

Raster tankPicture(int32_t item) {
    if (item == kTurretImage) return turretPicture();
    if (item == kShotImage) return shotPicture();
    // Frames count from 1. The last one is not compared: an item that matches no earlier frame
    // gets it.
    int32_t frame = 1;
    while (frame < kHullFrames && hullFrameImage(frame) != item) ++frame;
    return hullPicture(frame);
}

Raster pictureFor(const CatalogueEntry& entry, Elevations& elevations) {
    const int32_t item = entry.item;
    if (entry.list == &Form::ImageList) return tankPicture(item);
    if (entry.list == &Form::dach) return roofPicture(item);
    if (entry.list == &Form::so) return floorPicture(item);
    // Both lists share the upper elevations; uo takes its strips along x, rl along y.
    if (entry.list == &Form::uo || entry.list == &Form::rl) {
        const WallStrip upper = wallStripOfItem(kUpperStrips, item);
        const Elevation& storey = elevations.upper(upper.set);
        return entry.list == &Form::uo ? stripAlongX(storey, upper.strip)
                                       : stripAlongY(storey, upper.strip);
    }
    // Whatever list was not matched above is treated as ground-floor strips.
    const WallStrip ground = wallStripOfItem(kGroundFloorStrips, item);
    const Elevation& groundFloor = elevations.groundFloor(ground.set);
    if (entry.list == &Form::buo) return stripAlongX(groundFloor, ground.strip);
    return stripAlongY(groundFloor, ground.strip);
}

}  // namespace

std::vector<GeneratedFile> artPack() {
    std::vector<GeneratedFile> files;
    Elevations elevations;
    for (const CatalogueEntry& entry : imageCatalogue())
        files.push_back({entry.folderPath(), encodeBmp(pictureFor(entry, elevations))});
    return files;
}

}  // namespace quarn::artgen
