/*
 * Builds the list that ties image-list items to BMP game paths, and walks it to fill a form's
 * image lists. The list is built once, on the first request, and then shared by reference. Loading
 * goes through it in order with one picture budget for the whole run, so a failing entry either
 * ends the load or is reported and passed over.
 */
#include "level/asset_catalogue.h"

#include <string_view>

#include "core/game_error.h"
#include "core/picture_load.h"
#include "core/text_encoding.h"
#include "form/main_form_components.h"
#include "level/wall_strip_counts.h"

namespace quarn {

namespace {

// Strips k = 1..strips of set s in the folder of one wall list, as items
// strips*s + k - 1.
void addStripSet(std::vector<CatalogueEntry>& entries, TDXImageList TMainFormComponents::*list,
                 std::string_view folder, int32_t set, int32_t strips) {
    // Files count from 1 but items from 0: with 15 strips, set 2 and strip 3 give item 32 and the
    // file 2\Tex3.bmp.
    for (int32_t k = 1; k <= strips; ++k)
        entries.push_back({list, strips * set + k - 1,
                           "gfx\\" + std::string(folder) + "\\" + std::to_string(set) + "\\Tex" +
                               std::to_string(k) + ".bmp"});
}

std::vector<CatalogueEntry> buildCatalogue() {
    // Paths stay in code page 1252, so \xFC is a single byte here and becomes UTF-8 only on
    // conversion.
    std::vector<CatalogueEntry> entries{
        {&TMainFormComponents::ImageList, 0, "gfx\\ft\\panzer1.bmp"},
        {&TMainFormComponents::ImageList, 1, "gfx\\ft\\panzer2.bmp"},
        {&TMainFormComponents::ImageList, 2, "gfx\\ft\\panzer3.bmp"},
        {&TMainFormComponents::ImageList, 3,
         "gfx\\ft\\gesch\xFC"
         "tz.bmp"},
        {&TMainFormComponents::ImageList, 4, "gfx\\ft\\schuss.bmp"},
    };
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
    std::string path = cp1252ToUtf8(gamePath);
    // UTF-8 never uses the backslash byte inside a longer character, so only real separators
    // change.
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

const std::vector<CatalogueEntry>& imageCatalogue() {
    static const std::vector<CatalogueEntry> catalogue = buildCatalogue();
    return catalogue;
}

void loadImages() {
    loadImagesInto(*MainForm);
}

void loadImagesInto(TMainFormComponents& form, const PictureProblemReport& report) {
    PictureBudget budget;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        TPictureCollectionItem& item = (form.*entry.list).Items(entry.item);
        try {
            loadPicture(item, entry.gamePath, budget);
        } catch (const GameError& error) {
            // Without a report the error leaves the function, with earlier items filled and later
            // ones untouched; with one, the failed item still reaches the Transparent step below.
            if (!report) throw;
            report(entry, error.what());
        }
        // Only the tank, turret and shot keep their transparent white.
        if (entry.list != &TMainFormComponents::ImageList) item.Transparent = false;
    }
}

}  // namespace quarn
