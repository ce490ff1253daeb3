#include "edit/picture_choices.h"

#include <utility>

#include "form/level_tables.h"
#include "form/main_form_components.h"
#include "level/asset_catalogue.h"
#include "level/wall_strip_counts.h"

namespace quarn::edit {

namespace {

// The items of one image list as a field's values: a wall set is its first strip.
std::vector<PictureChoice> choicesOf(TDXImageList TMainFormComponents::*list,
                                     int32_t stripsPerSet) {
    std::vector<PictureChoice> choices;
    for (const CatalogueEntry& entry : imageCatalogue()) {
        if (entry.list != list) continue;
        const WallStrip strip = wallStripOfItem(stripsPerSet, entry.item);
        if (strip.strip == 0) choices.push_back({strip.set, entry.folderPath()});
    }
    return choices;
}

}  // namespace

std::vector<FieldPictures> pictureChoices() {
    const std::vector<PictureChoice> upper = choicesOf(&TMainFormComponents::uo, kUpperStrips);
    std::vector<PictureChoice> groundFloors =
        choicesOf(&TMainFormComponents::buo, kGroundFloorStrips);
    groundFloors.push_back({NoGroundFloor, ""});
    // The level names a set for each wall, but the game draws all four walls with
    // tou and bou; the other six keys choose from the same sets all the same.
    return {{"du", choicesOf(&TMainFormComponents::dach, 1)},
            {"tF", choicesOf(&TMainFormComponents::so, 1)},
            {"tlu", upper},
            {"tou", upper},
            {"tru", upper},
            {"tuu", upper},
            {"blu", groundFloors},
            {"bou", groundFloors},
            {"bru", groundFloors},
            {"buu", groundFloors}};
}

}  // namespace quarn::edit
