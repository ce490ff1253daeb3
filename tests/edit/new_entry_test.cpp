/*
 * Checks the texts a new building or floor tile starts with, and that a city document takes them
 * and stores the right numbers. The parameterised test compares newEntryTexts with literal lists
 * for both separators, and the last test adds such texts to a new city and looks at its tables.
 * Both set the global DecimalSeparator, which decides how 1.25 is written, and put '.' back
 * afterwards.
 */
#include "edit/new_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/regional_settings.h"
#include "edit/city_document.h"
#include "form/level_tables.h"

namespace quarn::edit {
namespace {

using Texts = std::vector<std::string>;

struct NewEntryCase {
    EntryKind kind;
    char separator;
    Placement placement;
    Texts texts;  // in fieldNames order
};

class NewEntryTest : public testing::TestWithParam<NewEntryCase> {
protected:
    void TearDown() override { DecimalSeparator = '.'; }
};

TEST_P(NewEntryTest, TextsAreThePlainBlockOrTileInKeyOrder) {
    const NewEntryCase& c = GetParam();
    DecimalSeparator = c.separator;
    EXPECT_EQ(newEntryTexts(c.kind, c.placement), c.texts);
    // Holds the literal lists to one text for each field name: 15 for a building, 3 for a tile.
    EXPECT_EQ(c.texts.size(), fieldNames(c.kind).size());
}

// A placement's third number goes to bu and its fourth to hu, but hu comes first in key order:
// {10, -20, 128, 64} gives "64" before "128".
INSTANTIATE_TEST_SUITE_P(
    Entries, NewEntryTest,
    testing::Values(
        // xu yu hu bu tu au tlu tou tru tuu blu bou bru buu du
        NewEntryCase{
            EntryKind::Building,
            '.',
            {10, -20, 128, 64},
            {"10", "-20", "64", "128", "1.25", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        NewEntryCase{
            EntryKind::Building,
            ',',
            {0, 0, 1, 2},
            {"0", "0", "2", "1", "1,25", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        // xF yF tF
        NewEntryCase{EntryKind::FloorTile, ',', {64, 128, 128, 128}, {"64", "128", "0"}}));

TEST(NewEntry, ABuildingAddedReadsBackAsTheGameReadsIt) {
    DecimalSeparator = ',';
    CityDocument city(CityDocument::newCityBytes());
    const auto added =
        city.add(EntryKind::Building, newEntryTexts(EntryKind::Building, {32, 48, 128, 96}));
    // Set back before the ASSERT, which leaves the function when it fails and would skip a later
    // reset.
    DecimalSeparator = '.';
    ASSERT_TRUE(added);
    const Buildings& b = city.level().BuildingTable;
    const int32_t n = added->number;
    EXPECT_EQ(city.level().anz, 1);
    EXPECT_EQ(b.xu[n], 32);
    EXPECT_EQ(b.yu[n], 48);
    EXPECT_EQ(b.bu[n], 128);
    EXPECT_EQ(b.hu[n], 96);
    EXPECT_EQ(b.tu[n], 1.25f);
    EXPECT_EQ(b.au[n], 1.0f);
    EXPECT_TRUE(city.startUpError().empty()) << city.startUpError();
}

}  // namespace
}  // namespace quarn::edit
