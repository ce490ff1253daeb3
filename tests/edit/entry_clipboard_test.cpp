/*
 * Checks the text form in which entries are copied and pasted. entriesAsText writes the chosen
 * entries as lines under their sections, entriesOfText turns such text, or text typed by a person,
 * into NewEntry values without numbers, and CityDocument::add numbers them for the city they go
 * into. City files hold code page bytes while the copied text is UTF-8, so both directions
 * convert. A paste is all or nothing and makes one undo step.
 */
#include "edit/entry_clipboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "edit/city_document.h"

namespace quarn::edit {
namespace {

// Building 2 has just two lines, and the value of its xu is not a number. Copying has to take it
// as it stands.
const std::string kCity =
    "[Allg]\r\nGF=clGreen\r\nanz=2\r\nfnz=2\r\n\r\n"
    "[Untergrund]\r\nxF1=0\r\nyF1=0\r\ntF1=1\r\nxF2=64\r\nyF2=0\r\ntF2=2\r\n\r\n"
    "[City]\r\nxu1=10\r\nyu1=20\r\nhu1=30\r\nbu1=40\r\ntu1=1.5\r\nau1=1\r\n"
    "tlu1=0\r\ntou1=3\r\ntru1=0\r\ntuu1=0\r\nblu1=0\r\nbou1=666\r\nbru1=0\r\nbuu1=0\r\ndu1=2\r\n"
    "xu2=\xE9\r\nyu2=7\r\n";

using Texts = std::vector<std::optional<std::string>>;

TEST(EntryClipboard, CopiesTheLinesOfEachEntryUnderItsSection) {
    // The tile is chosen first, yet the building's section comes first in the text. Fields without
    // a line are not filled in, and the byte E9 becomes its UTF-8 letter.
    const CityDocument city(kCity);
    EXPECT_EQ(entriesAsText(city, {{EntryKind::FloorTile, 2}, {EntryKind::Building, 2}}),
              "[City]\r\nxu2=\u00e9\r\nyu2=7\r\n[Untergrund]\r\nxF2=64\r\nyF2=0\r\ntF2=2\r\n");
    EXPECT_EQ(entriesAsText(city, {}), "");
}

TEST(EntryClipboard, ReadsTheEntriesOfAPersonsText) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<NewEntry> entries;
    };
    // An empty optional means that the text gave no line for that field, which differs from a line
    // with an empty value. Old numbers serve only to group and order the lines: xu7 and xu3 give
    // two buildings, that of xu3 first. The euro sign becomes the byte 80, a character outside the
    // code page leaves its field unset, and the blanks around a value are kept.
    const std::vector<Case> cases = {
        {"nothing", "", {}},
        {"no entry", "GF=clRed\nanz=3\nauthor=me\n[City]\n", {}},
        {"keys in any case, lines in any order, with LF",
         "TF9=4\nxf9=1\nxu5=3\nYF9=2\n",
         {{EntryKind::Building, Texts{"3", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}},
          {EntryKind::FloorTile, Texts{"1", "2", "4"}}}},
        {"buildings first, each kind by number",
         "xF2=0\r\nxF1=1\r\nxu7=7\r\nxu3=3\r\n",
         {{EntryKind::Building, Texts{"3", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}},
          {EntryKind::Building, Texts{"7", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}},
          {EntryKind::FloorTile, Texts{"1", {}, {}}},
          {EntryKind::FloorTile, Texts{"0", {}, {}}}}},
        {"values in the code page; one it lacks is passed over",
         "xF1=\u00e9\u20ac\nyF1=\u4e2d\ntF1= 2 \n",
         {{EntryKind::FloorTile, Texts{"\xE9\x80", {}, " 2 "}}}},
        {"no number, a leading zero, no equals sign", "xu=1\nxu01=2\nxu1\n", {}},
    };
    for (const Case& c : cases) {
        const std::vector<NewEntry> entries = entriesOfText(c.text);
        // Stops here if the counts differ, since the loop below uses the same index in both lists.
        ASSERT_EQ(entries.size(), c.entries.size()) << c.what;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].kind, c.entries[i].kind) << c.what << ", entry " << i;
            EXPECT_EQ(entries[i].texts, c.entries[i].texts) << c.what << ", entry " << i;
        }
    }
}

// Pasted into another city, the lines come back as they were copied but for their
// numbers, in one step that undo takes back whole.
TEST(EntryClipboard, PastedIntoAnotherCityTheLinesAreTheCopiedOnesRenumbered) {
    const CityDocument from(kCity);
    const std::string copied =
        entriesAsText(from, {{EntryKind::Building, 1}, {EntryKind::FloorTile, 2}});
    // A new city has no entries, so numbering starts at 1 for each kind. Building 1 keeps its
    // number and tile 2 becomes tile 1.
    CityDocument into(CityDocument::newCityBytes());
    const auto added = into.add(entriesOfText(copied));
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, (std::vector<Entry>{{EntryKind::Building, 1}, {EntryKind::FloorTile, 1}}));
    const std::string pasted = entriesAsText(into, *added);
    std::string expected = copied;
    // Only the key is replaced, so the values must come back unchanged.
    expected.replace(expected.find("xF2="), 4, "xF1=");
    expected.replace(expected.find("yF2="), 4, "yF1=");
    expected.replace(expected.find("tF2="), 4, "tF1=");
    EXPECT_EQ(pasted, expected);
    EXPECT_TRUE(into.failingKeys().empty());
    EXPECT_TRUE(into.undo());
    EXPECT_EQ(into.document().bytes(), CityDocument::newCityBytes());
}

TEST(EntryClipboard, APasteWithoutRoomForAllChangesNothing) {
    // A count of 1999 leaves room for one building. The tile and the first building would fit, but
    // the second would not, so none of the three may be added.
    std::string full = CityDocument::newCityBytes();
    full.replace(full.find("anz=0"), 5, "anz=1999");
    CityDocument city(full);
    EXPECT_FALSE(city.add(entriesOfText("xF1=1\nxu1=1\nxu2=2\n")));
    EXPECT_EQ(city.document().bytes(), full);
    EXPECT_FALSE(city.canUndo());
}

}  // namespace
}  // namespace quarn::edit
