/*
 * Builds one ordered table that pairs picture files with image-list items, then walks it to load
 * the pictures into a form. An entry names its list by member pointer, so the same table serves
 * whichever form is passed in. The table's order is the loading order, and so decides which bad
 * file is met first.
 */
#include "level/asset_catalogue.h"

#include <string_view>

#include "form/main_form_components.h"
#include "form/tank_pictures.h"
#include "level/wall_strip_counts.h"
#include "core/game_error.h"
#include "core/game_path.h"
#include "core/picture_load.h"

namespace quarn {

namespace {

// Strips k = 1..strips of set s in the folder of one wall list, as the items the
// walls draw for the set's strips 0..strips - 1.
void addStripSet(std::vector<CatalogueEntry>& entries, TDXImageList TMainFormComponents::*list,
                 std::string_view folder, int32_t set, int32_t strips) {
    // File names count from 1 and strips from 0: for set 0 in folder wuo, k = 1 gives
    // gfx\wuo\0\Tex1.bmp for strip 0.
    for (int32_t k = 1; k <= strips; ++k)
        entries.push_back({list, wallStripItem(strips, set, k - 1),
                           "gfx\\" + std::string(folder) + "\\" + std::to_string(set) + "\\Tex" +
                               std::to_string(k) + ".bmp"});
}

std::vector<CatalogueEntry> buildCatalogue() {
    std::vector<CatalogueEntry> entries;
    for (int32_t frame = 1; frame <= kHullFrames; ++frame)
        entries.push_back({&TMainFormComponents::ImageList, hullFrameImage(frame),
                           "gfx\\ft\\panzer" + std::to_string(frame) + ".bmp"});
    // The byte 0xFC is ü in code page 1252, the encoding gamePath keeps.
    entries.push_back({&TMainFormComponents::ImageList, kTurretImage,
                       "gfx\\ft\\gesch\xFC"
                       "tz.bmp"});
    entries.push_back({&TMainFormComponents::ImageList, kShotImage, "gfx\\ft\\schuss.bmp"});
    for (int32_t k = 0; k <= 2; ++k)
        entries.push_back(
            {&TMainFormComponents::dach, k, "gfx\\hd\\dach" + std::to_string(k) + ".bmp"});
    for (int32_t k = 0; k <= 1; ++k)
        entries.push_back(
            {&TMainFormComponents::so, k, "gfx\\so\\so" + std::to_string(k) + ".bmp"});
    for (int32_t s = 0; s < kUpperSets; ++s) {
        addStripSet(entries, &TMainFormComponents::uo, "wuo", s, kUpperStrips);
        addStripSet(entries, &TMainFormComponents::rl, "wrl", s, kUpperStrips);
    }
    for (int32_t s = 0; s < kGroundFloorSets; ++s) {
        addStripSet(entries, &TMainFormComponents::buo, "buo", s, kGroundFloorStrips);
        addStripSet(entries, &TMainFormComponents::brl, "brl", s, kGroundFloorStrips);
    }
    return entries;
}

}  // namespace

std::string CatalogueEntry::folderPath() const {
    return shownGamePath(gamePath);
}

const std::vector<CatalogueEntry>& imageCatalogue() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<CatalogueEntry> catalogue = buildCatalogue();
    return catalogue;
}

void loadImages() {
    // MainForm must already be set. With no report passed, the first GameError ends the loading.
    loadImagesInto(*MainForm);
}

void loadImagesInto(TMainFormComponents& form, const PictureProblemReport& report) {
    // One budget spans the whole loop, so the pictures count against it together.
    PictureBudget budget;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        TPictureCollectionItem& item = (form.*entry.list).Items(entry.item);
        try {
            loadPicture(item, entry.gamePath, budget);
        } catch (const GameError& error) {
            // Rethrowing leaves the items loaded so far filled. After a report, control falls
            // through to the transparency step, so a failed wall, roof or floor item is made
            // opaque too.
            if (!report) throw;
            report(entry, error.what());
        }
        // Only the tank, turret and shot keep their transparent white.
        if (entry.list != &TMainFormComponents::ImageList) item.Transparent = false;
    }
}

}  // namespace quarn
