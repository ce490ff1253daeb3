#include "tools/artgen/art_pack.h"

#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/facade_art.h"
#include "tools/artgen/floor_art.h"
#include "tools/artgen/roof_art.h"
#include "tools/artgen/tank_art.h"
#include "tools/artgen/wall_strips.h"

namespace quarn::artgen {

namespace {

void addStripSets(std::vector<GeneratedFile>& files, const Elevation& elevation, int32_t set,
                  const std::string& alongXFolder, const std::string& alongYFolder) {
    const int32_t strips = elevation.face.height();
    std::string setFolder = "/";  // built in steps: g++ 12 warns falsely on "/" + string
    setFolder += std::to_string(set);
    setFolder += "/Tex";
    for (int32_t k = 1; k <= strips; ++k) {
        files.push_back({alongXFolder + setFolder + std::to_string(k) + ".bmp",
                         encodeBmp(stripAlongX(elevation, k - 1))});
    }
    for (int32_t k = 1; k <= strips; ++k) {
        files.push_back({alongYFolder + setFolder + std::to_string(k) + ".bmp",
                         encodeBmp(stripAlongY(elevation, k - 1))});
    }
}

}  // namespace

std::vector<GeneratedFile> artPack() {
    std::vector<GeneratedFile> files;
    for (int32_t frame = 0; frame < kHullFrameCount; ++frame) {
        files.push_back(
            {"gfx/ft/panzer" + std::to_string(frame + 1) + ".bmp", encodeBmp(hullPicture(frame))});
    }
    files.push_back({"gfx/ft/gesch\u00fctz.bmp", encodeBmp(turretPicture())});
    files.push_back({"gfx/ft/schuss.bmp", encodeBmp(shotPicture())});
    for (int32_t kind = 0; kind < kRoofKindCount; ++kind) {
        files.push_back(
            {"gfx/hd/dach" + std::to_string(kind) + ".bmp", encodeBmp(roofPicture(kind))});
    }
    for (int32_t kind = 0; kind < kFloorKindCount; ++kind) {
        files.push_back(
            {"gfx/so/so" + std::to_string(kind) + ".bmp", encodeBmp(floorPicture(kind))});
    }
    for (int32_t set = 0; set < kUpperSets; ++set) {
        addStripSets(files, upperStoreyElevation(set), set, "gfx/wuo", "gfx/wrl");
    }
    for (int32_t set = 0; set < kGroundFloorSets; ++set) {
        addStripSets(files, groundFloorElevation(set), set, "gfx/buo", "gfx/brl");
    }
    return files;
}

}  // namespace quarn::artgen
