/*
 * Checks which pictures the texture fields of buildings and floor tiles offer, with the image
 * catalogue as the measure. The tests call pictureChoices, pick the list of one field with
 * choicesOf and compare its values or its paths. Wall fields offer one choice for a whole set of
 * strips, while the roof and tile fields offer the single pictures of their lists.
 */
#include "edit/picture_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/level_tables.h"
#include "form/main_form_components.h"
#include "level/asset_catalogue.h"
#include "level/wall_strip_counts.h"

namespace quarn::edit {
namespace {

// Returns a reference into fields, so the caller has to keep that vector alive while using the
// result. An unknown field fails the test and yields an empty list, which is static so that the
// reference to it stays valid.
const std::vector<PictureChoice>& choicesOf(const std::vector<FieldPictures>& fields,
                                            const std::string& field) {
    for (const FieldPictures& pictures : fields)
        if (pictures.field == field) return pictures.choices;
    static const std::vector<PictureChoice> none;
    ADD_FAILURE() << "no pictures for " << field;
    return none;
}

std::vector<int32_t> valuesOf(const std::vector<PictureChoice>& choices) {
    std::vector<int32_t> values;
    for (const PictureChoice& choice : choices) values.push_back(choice.value);
    return values;
}

// The values 0..count-1.
std::vector<int32_t> firstValues(int32_t count) {
    std::vector<int32_t> values;
    for (int32_t value = 0; value < count; ++value) values.push_back(value);
    return values;
}

TEST(PictureChoices, WallFieldsOfferEachSetByItsFirstStrip) {
    const std::vector<FieldPictures> fields = pictureChoices();
    EXPECT_EQ(valuesOf(choicesOf(fields, "tou")), firstValues(kUpperSets));
    // Ground floors have one choice more than they have sets: NoGroundFloor comes last, and its
    // path is empty.
    std::vector<int32_t> groundFloors = firstValues(kGroundFloorSets);
    groundFloors.push_back(NoGroundFloor);
    EXPECT_EQ(valuesOf(choicesOf(fields, "bou")), groundFloors);
    EXPECT_EQ(choicesOf(fields, "bou").back().path, "");
    // The second set's picture is the strip that starts it.
    for (const CatalogueEntry& entry : imageCatalogue()) {
        // Items count from 0, so set 0 takes items 0 to kUpperStrips - 1 and item kUpperStrips
        // opens set 1.
        if (entry.list == &TMainFormComponents::uo && entry.item == kUpperStrips) {
            EXPECT_EQ(choicesOf(fields, "tou")[1].path, entry.folderPath());
        }
    }
}

// Every wall set key is a picture field, though the game draws all four walls with
// tou and bou: the others offer the same sets.
TEST(PictureChoices, EveryWallSetKeyOffersTheSetsOfItsFloor) {
    const std::vector<FieldPictures> fields = pictureChoices();
    for (const char* upper : {"tlu", "tru", "tuu"})
        EXPECT_EQ(valuesOf(choicesOf(fields, upper)), valuesOf(choicesOf(fields, "tou"))) << upper;
    for (const char* ground : {"blu", "bru", "buu"})
        EXPECT_EQ(valuesOf(choicesOf(fields, ground)), valuesOf(choicesOf(fields, "bou")))
            << ground;
}

TEST(PictureChoices, RoofsAndFloorTilesOfferEveryPictureOfTheirList) {
    const std::vector<FieldPictures> fields = pictureChoices();
    struct ListCase {
        std::string field;
        TDXImageList TMainFormComponents::*list;
    };
    for (const ListCase& c :
         {ListCase{"du", &TMainFormComponents::dach}, ListCase{"tF", &TMainFormComponents::so}}) {
        // Collected in catalogue order, so the comparison below fixes the order of the choices as
        // well as their content.
        std::vector<PictureChoice> expected;
        for (const CatalogueEntry& entry : imageCatalogue())
            if (entry.list == c.list) expected.push_back({entry.item, entry.folderPath()});
        const std::vector<PictureChoice>& got = choicesOf(fields, c.field);
        // Has to stop the test on a mismatch, as the loop below uses one index for both vectors.
        ASSERT_EQ(got.size(), expected.size()) << c.field;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].value, expected[i].value) << c.field << " choice " << i;
            EXPECT_EQ(got[i].path, expected[i].path) << c.field << " choice " << i;
        }
    }
}

}  // namespace
}  // namespace quarn::edit
